/*
 * Turns one station of a request into its finished prediction. planStation settles the checks,
 * clock, period and engine chunks; runStation feeds them to a TideTimeline, then adds water
 * levels, curve, almanac events and marks. Heights stay above the chart datum until the last step
 * moves them to the datum asked for. stationFailure goes through the same plan without the engine,
 * so both report the same failure, and both hand a RequestFailure back as a value.
 */
#include "forecast/station_run.h"

#include <algorithm>

#include "engine/extra_constituents.h"
#include "engine/harmonic_constants.h"
#include "forecast/station_almanac.h"
#include "forecast/station_units.h"
#include "forecast/tide_timeline.h"

namespace tw {

// The end is left out: an hour at 10 minutes gives six levels, the last at minute 50. stepMinutes
// must be above zero, or t would never reach period.to.
std::vector<PredictionEvent> waterLevels(WaterLevelCurve& curve, const PredictionPeriod& period,
                                         int stepMinutes) {
    std::vector<PredictionEvent> levels;
    for (Instant t = period.from; t < period.to; t += std::chrono::minutes(stepMinutes)) {
        PredictionEvent e;
        e.type = EventType::LEVEL;
        e.instant = t;
        e.feet = curve.feetAt(t);
        levels.push_back(e);
    }
    return levels;
}

std::vector<PredictionEvent> curveLevels(WaterLevelCurve& curve, const PredictionPeriod& period,
                                         int stepMinutes) {
    std::vector<PredictionEvent> levels = waterLevels(curve, period, stepMinutes);
    // waterLevels stops before period.to, so the end is added here, and the last gap may be
    // shorter than a step: an hour at 25 minutes gives minutes 0, 25, 50 and 60.
    if (levels.empty() || levels.back().instant != period.to) {
        PredictionEvent e;
        e.type = EventType::LEVEL;
        e.instant = period.to;
        e.feet = curve.feetAt(period.to);
        levels.push_back(e);
    }
    return levels;
}

// The checks throw in the order written, so that order decides which failure a request with
// several is told of. Unknown differences are refused here only for levels, marks and curves; a
// plain list of highs and lows can still be planned.
StationPlan planStation(const ForecastRequest& o, const CatalogueStation& station,
                        const ZoneDatabase& zones, const DatumIndex* datums) {
    if (o.levelsStepMinutes && station.hasUnknownDifferences())
        failRequest(FailureKind::BAD_REQUEST,
                    "station " + station.label() + " (" + station.name +
                        ") has unknown time or height differences; its water levels cannot be "
                        "given");
    if (o.mark && station.hasUnknownDifferences())
        failRequest(FailureKind::BAD_REQUEST,
                    "station " + station.label() + " (" + station.name +
                        ") has unknown time or height differences; the times of a mark cannot be "
                        "found");
    HeightDatum datum = heightDatum(o.datum, station, datums);
    if (o.curveStepMinutes && station.hasUnknownDifferences())
        failRequest(FailureKind::BAD_REQUEST,
                    "station " + station.label() + " (" + station.name +
                        ") has unknown time or height differences; it has no curve to chart");
    StationClock clock(o.time, station, zones);
    // The period depends on the station's clock and the chunks on both, so the three are made in
    // this order and moved into the plan only afterwards.
    PredictionPeriod period = resolvePeriod(o, clock);
    std::vector<EngineChunk> chunks = planEngineChunks(period, clock, runMargins(station.record));
    return StationPlan{std::move(clock), std::move(period), std::move(chunks),
                       unitsAt(o.units, station), std::move(datum)};
}

// The second read takes the constants that the first has filled, so the order matters. Only
// DAMAGED counts as a failure of the companion; the other outcomes pass.
std::optional<ReferenceFile> unreadableReferenceFile(const DataDirectory& data,
                                                     const std::string& stem,
                                                     const CompanionFiles* companions) {
    ReferenceConstants constants;
    if (!loadHarmonicConstants(data, stem, constants)) return ReferenceFile::CONSTANTS;
    if (loadExtraConstituents(data, stem, constants, companions) == ExtraConstituentsRead::DAMAGED)
        return ReferenceFile::EXTRA_CONSTITUENTS;
    return std::nullopt;
}

std::optional<RequestFailure> stationFailure(
    const StationRunContext& context, const CatalogueStation& station,
    const std::function<std::optional<ReferenceFile>(const std::string& stem)>& unreadableFile) {
    try {
        // The plan itself is thrown away; only what it throws counts. An unreadable file is raised
        // as a RequestFailure too, so that the one catch below returns either kind.
        planStation(context.request, station, context.zones, context.datums);
        const std::string& stem = station.record.referenceStation;
        if (const std::optional<ReferenceFile> file = unreadableFile(stem))
            failUnreadableConstants(station, stem, *file);
        return std::nullopt;
    } catch (const RequestFailure& f) {
        return f;
    }
}

// runStations asks this for its ReferenceReuse and runStation for its TideTimeline, so that both
// agree on whether states are kept.
bool keepsEngineStates(const ForecastRequest& request) {
    return request.levelsStepMinutes || request.mark || request.curveStepMinutes;
}

StationRunResult runStation(const StationRunContext& context, const CatalogueStation& station,
                            std::optional<double> distanceKm, ReferenceReuse* reuse) {
    const ForecastRequest& o = context.request;
    try {
        const StationPlan plan = planStation(o, station, context.zones, context.datums);
        const StationClock& clock = plan.clock;
        const PredictionPeriod& period = plan.period;
        // Asked for before the tides: served with the stations that run meanwhile.
        std::optional<AlmanacAsk> almanacAsk;
        if (context.almanac) almanacAsk = askAlmanac(*context.almanac, station, period);
        TideTimeline timeline(context.tables, context.data, station, plan.chunks, plan.units,
                              keepsEngineStates(o), reuse, context.companions);

        // The values follow the member order of StationPrediction; a member added in its middle
        // needs its place here too.
        StationPrediction p{station, distanceKm,   clock, period,       plan.units, plan.datum,
                            {},      std::nullopt, {},    std::nullopt, {},         std::nullopt};
        const LevelSource source =
            station.isReference() ? LevelSource::HARMONIC_SUM : LevelSource::HIGH_LOW_CURVE;
        WaterLevelCurve curve(timeline, source);
        if (o.levelsStepMinutes) {
            p.events = waterLevels(curve, period, *o.levelsStepMinutes);
            p.levels = LevelsInfo{*o.levelsStepMinutes, source};
        } else {
            // The timeline may hold events outside the period. One exactly at period.to is
            // dropped, so that periods that follow each other do not both list it.
            for (const PredictionEvent& e : timeline.events())
                if (e.instant >= period.from && e.instant < period.to) p.events.push_back(e);
        }
        if (o.curveStepMinutes) {
            p.curve = curveLevels(curve, period, *o.curveStepMinutes);
            p.curveLevels = LevelsInfo{*o.curveStepMinutes, source};
        }
        // The other events join the list in time order; at the same minute the tide's first.
        std::vector<PredictionEvent> more;
        // almanacAsk was set above under the same condition, so it holds a value here.
        if (context.almanac) more = almanacEvents(*context.almanac, *almanacAsk, period);
        if (o.mark) {
            MarkInfo info;
            // The mark is above the datum asked for; the curve, above the chart datum.
            const double markChartFeet = markFeet(*o.mark, plan.units) + plan.datum.feetAboveChart;
            // With a datum 0.5 ft above the chart datum, a mark of 5 ft is searched for at 5.5 ft
            // on the curve.
            const std::vector<PredictionEvent> marks =
                markEvents(curve, timeline.events(), period, markChartFeet, info);
            more.insert(more.end(), marks.begin(), marks.end());
            info.feet -= plan.datum.feetAboveChart;
            p.mark = info;
        }
        if (context.almanac)
            p.dayNotes = almanacDayNotes(*context.almanac, station, clock, period, more);
        if (!more.empty()) {
            p.events.insert(p.events.end(), more.begin(), more.end());
            // A plain sort could swap events of the same minute; the stable one keeps the order of
            // insertion: tide, almanac, marks.
            std::stable_sort(p.events.begin(), p.events.end(),
                             [](const PredictionEvent& a, const PredictionEvent& b) {
                                 return a.instant < b.instant;
                             });
        }
        // The move waits until the lists are joined, so that the mark events, found on the chart
        // datum, move along with the tides.
        moveToDatum(p.events, plan.datum);
        moveToDatum(p.curve, plan.datum);
        return StationRunResult{std::move(p), std::nullopt};
    } catch (const RequestFailure& f) {
        return StationRunResult{std::nullopt, f};
    }
}

}  // namespace tw
