#include "forecast/current_differences.h"

#include <algorithm>

namespace tw {

namespace {

struct Correction {
    int minutes = 0;
    double ratio = 1.0;
};

Correction correctionFor(EventType type, const CurrentDifferences& d) {
    switch (type) {
        case EventType::SLACK_BEFORE_FLOOD:
            return {d.slackBeforeFlood, 1.0};
        case EventType::SLACK_BEFORE_EBB:
            return {d.slackBeforeEbb, 1.0};
        case EventType::MAX_FLOOD:
        case EventType::MIN_FLOOD:
            return {d.floodTime, d.floodSpeedRatio};
        default:
            break;
    }
    return {d.ebbTime, d.ebbSpeedRatio};
}

}  // namespace

std::vector<CurrentEvent> subordinateEvents(const std::vector<CurrentEvent>& reference,
                                            const CurrentDifferences& differences) {
    std::vector<CurrentEvent> out;
    out.reserve(reference.size());
    for (const CurrentEvent& e : reference) {
        const Correction c = correctionFor(e.type, differences);
        CurrentEvent moved = e;
        moved.instant = e.instant + std::chrono::minutes(c.minutes);
        // A ratio of 0 is the database's word for a speed it does not know; slack is 0 anyway.
        if (!isSlackType(e.type) && e.knots)
            moved.knots = c.ratio == 0.0 ? std::nullopt : std::optional<double>(*e.knots * c.ratio);
        out.push_back(moved);
    }
    std::stable_sort(out.begin(), out.end(), [](const CurrentEvent& a, const CurrentEvent& b) {
        return a.instant < b.instant;
    });
    return out;
}

}  // namespace tw
