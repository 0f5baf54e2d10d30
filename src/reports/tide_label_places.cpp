#include "reports/tide_label_places.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tw {

namespace {

// How many labels deep a label may stand from its marker when every tide is labelled.
constexpr int MOST_TIERS = 40;

Box nextToMarker(const TideLabelAsk& a, const TideLabelRules& rules, int tier, double shift) {
    const double out = rules.offset + tier * (a.height + rules.spacing);
    const double y = a.high ? a.y - out - a.height : a.y + out;
    const double x = std::clamp(a.x - a.width / 2 + shift * a.width, rules.bounds.x + rules.spacing,
                                rules.bounds.right() - rules.spacing - a.width);
    return {x, y, a.width, a.height};
}

// The places tried, nearest first: next to the marker, then further out, then beside.
std::vector<Box> places(const TideLabelAsk& a, const TideLabelRules& rules) {
    if (!rules.everyOne) return {nextToMarker(a, rules, 0, 0.0)};
    std::vector<Box> found;
    for (double shift : {0.0, -0.6, 0.6})
        for (int tier = 0; tier < MOST_TIERS; ++tier)
            found.push_back(nextToMarker(a, rules, tier, shift));
    return found;
}

// The order the labels are placed in: in time, or the farthest from the middle first.
std::vector<size_t> placingOrder(const std::vector<TideLabelAsk>& asks, bool everyOne) {
    std::vector<size_t> order(asks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (everyOne || asks.empty()) return order;
    double sum = 0.0;
    for (const TideLabelAsk& a : asks) sum += a.y;
    const double middle = sum / static_cast<double>(asks.size());
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        return std::fabs(asks[i].y - middle) > std::fabs(asks[j].y - middle);
    });
    return order;
}

}  // namespace

std::vector<std::optional<Box>> placeTideLabels(
    const std::vector<TideLabelAsk>& asks, const TideLabelRules& rules, LabelRoom& room,
    const std::function<bool(const Box&)>& crossesCurve) {
    std::vector<std::optional<Box>> placed(asks.size());
    for (size_t i : placingOrder(asks, rules.everyOne)) {
        const std::vector<Box> tried = places(asks[i], rules);
        // Clear of the curve first; where every tide is labelled, over it if need be.
        for (bool clearOfCurve : {true, false}) {
            if (!clearOfCurve && !rules.everyOne) break;
            for (const Box& b : tried) {
                if (!b.within(rules.bounds) || !room.free(b)) continue;
                if (clearOfCurve && crossesCurve(b)) continue;
                placed[i] = b;
                break;
            }
            if (placed[i]) break;
        }
        if (placed[i]) room.take(*placed[i]);
    }
    return placed;
}

bool labelMoved(const TideLabelAsk& a, const Box& b, const TideLabelRules& rules) {
    const bool out =
        a.high ? b.bottom() < a.y - rules.offset - 0.5 : b.y > a.y + rules.offset + 0.5;
    return out || b.x > a.x || b.right() < a.x;
}

}  // namespace tw
