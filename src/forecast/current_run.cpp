/*
 * Predicts one station from its harmonic constants. runCurrentStation resolves the clock and
 * period, loads the constants and builds a CurrentSpan, which runs the engine and holds the events
 * and curve; the speeds or events inside the period are then taken from it and merged with the
 * sun's and moon's. A RequestFailure on the way becomes the result's failure instead of leaving
 * the function. currentStationFailure repeats the early steps alone, so a request can be checked
 * before any engine run.
 */
#include "forecast/current_run.h"

#include <algorithm>

#include "common/safe_text.h"
#include "engine/current_constants.h"
#include "forecast/current_differences.h"
#include "stations/station_catalogue.h"

namespace tw {

namespace {

using std::chrono::minutes;

std::string stationText(const CurrentStation& s) {
    return "current station " + s.id + " (" + s.name + ")";
}

[[noreturn]] void failUnreadableConstants(const CurrentStation& s) {
    failRequest(FailureKind::DAMAGED_DATA,
                "cannot read the harmonic constants " +
                    messagePath(currentConstantsFileName(displayText(s.constantsStem))) + " of " +
                    stationText(s));
}

// Stretches both ends. With differences of at most 40 minutes, a day from 00:00 to 24:00 is run
// from 23:20 the day before to 00:40 the day after, so an event that the differences move into the
// day is found.
PredictionPeriod widened(const PredictionPeriod& period, minutes by) {
    PredictionPeriod p = period;
    p.from -= by;
    p.to += by;
    return p;
}

}  // namespace

ReferenceConstants currentConstants(const DataDirectory& data, const CurrentStation& station) {
    ReferenceConstants constants;
    if (!loadCurrentConstants(data, station.constantsStem, constants))
        failUnreadableConstants(station);
    return constants;
}

CurrentSpan::CurrentSpan(const ProgramTables& tables, const ZoneDatabase& zones,
                         const CurrentStation& station, const ReferenceConstants& constants,
                         const PredictionPeriod& span) {
    // A reference station's events are used as the timeline gives them, so its span needs no
    // widening.
    const minutes widen(station.reference ? 0 : station.differences.largestMinutes());
    const std::vector<EngineChunk> chunks =
        CurrentTimeline::runsFor(widened(span, widen), constants, zones);
    try {
        timeline_ = std::make_unique<CurrentTimeline>(tables, constants, chunks);
    } catch (const RequestFailure& f) {
        // The timeline knows only the constants, so the file and station are added here; the kind
        // of failure is kept.
        failRequest(f.kind(),
                    std::string(f.what()) + " (" +
                        messagePath(currentConstantsFileName(displayText(station.constantsStem))) +
                        " of " + stationText(station) + ")");
    }
    if (station.reference) {
        events_ = timeline_->events();
        curve_ = std::make_unique<CurrentSpeedCurve>(*timeline_);
    } else {
        events_ = subordinateEvents(timeline_->events(), station.differences);
        // The curve keeps a pointer to events_ and a reference to the timeline, so events_ must be
        // filled first and both must stay in place as long as the curve is used.
        curve_ = std::make_unique<CurrentSpeedCurve>(*timeline_, events_);
    }
}

std::optional<RequestFailure> currentStationFailure(
    const CurrentRunContext& context, const CurrentStation& station,
    const std::function<bool(const std::string& stem)>& constantsReadable) {
    // The checks go in the order runCurrentStation makes them, so a station with several faults
    // reports the same one first.
    try {
        const StationClock clock(context.request.time, station, context.zones);
        resolvePeriod(periodRequest(context.request), clock);
        if (!constantsReadable(station.constantsStem)) failUnreadableConstants(station);
        return std::nullopt;
    } catch (const RequestFailure& f) {
        return f;
    }
}

CurrentRunResult runCurrentStation(const CurrentRunContext& context, const ChosenCurrent& chosen) {
    const CurrentRequest& o = context.request;
    const CurrentStation& s = chosen.station;
    try {
        StationClock clock(o.time, s, context.zones);
        const PredictionPeriod period = resolvePeriod(periodRequest(o), clock);
        // Asked for before the current: served with the stations that run meanwhile.
        std::optional<AlmanacAsk> almanacAsk;
        // Set exactly when there is an almanac, which is what lets the later block dereference it
        // under the same condition.
        if (context.almanac) almanacAsk = askAlmanac(*context.almanac, s.position, period);
        const ReferenceConstants constants = currentConstants(context.data, s);
        CurrentSpan span(context.tables, context.zones, s, constants, period);
        CurrentPrediction p{s, chosen.distanceKm, std::move(clock), period, {}, std::nullopt, {}};
        if (o.speedsStepMinutes) {
            const minutes step(*o.speedsStepMinutes);
            // The period's end is excluded: a day at steps of 360 minutes gives 00:00, 06:00,
            // 12:00 and 18:00. The step must be positive for the loop to end. An instant whose
            // speed is unknown keeps its place in the list, without a speed.
            for (Instant t = period.from; t < period.to; t += step)
                p.events.push_back(CurrentEvent{EventType::SPEED, t, span.curve().knotsAt(t)});
            p.speeds = SpeedsInfo{*o.speedsStepMinutes, span.curve().source()};
        } else {
            // The span reaches beyond the period, so its outer events are dropped; one exactly at
            // the end belongs to the next period.
            for (const CurrentEvent& e : span.events())
                if (e.instant >= period.from && e.instant < period.to) p.events.push_back(e);
        }
        if (context.almanac) {
            // The sun's and moon's join the list in time order; at the same minute the
            // current's first.
            const std::vector<PredictionEvent> sky =
                almanacEvents(*context.almanac, *almanacAsk, period);
            // The local clock was moved into the prediction, so from there on only p.clock may be
            // read.
            p.dayNotes = almanacDayNotes(*context.almanac, s.position, p.clock, period, sky);
            for (const PredictionEvent& e : sky)
                p.events.push_back(CurrentEvent{e.type, e.instant, std::nullopt});
            // The sort must be stable: the current's events were pushed first, and that alone
            // keeps them ahead at equal instants.
            std::stable_sort(
                p.events.begin(), p.events.end(),
                [](const CurrentEvent& a, const CurrentEvent& b) { return a.instant < b.instant; });
        }
        return CurrentRunResult{std::move(p), std::nullopt};
    } catch (const RequestFailure& f) {
        return CurrentRunResult{std::nullopt, f};
    }
}

}  // namespace tw
