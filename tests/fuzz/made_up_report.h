#pragma once
// A prediction report made up from fuzz bytes, of the shape the forecast hands the writers:
// stations of the subregions 11 to 59, each with its clock, a period within the engine's years,
// events in time order within it, finite heights, day notes in day order. The texts are either
// any bytes at all or made as the catalogue makes them from any bytes of the data files.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/safe_text.h"
#include "forecast/station_prediction.h"
#include "forecast/zone_database.h"

namespace tw::fuzz {

struct MadeUpReport {
    PredictionReport report;
    // The texts as the catalogue makes them (a station file's name through displayText, the
    // index's through asciiText): safe for any output. Else any bytes.
    bool catalogueTexts = true;
};

// A zone from the database, or none: the station file's offset then.
inline const char* const ZONE_NAMES[] = {
    "",
    "America/Los_Angeles",
    "America/St_Johns",
    "Asia/Kolkata",
    "Australia/Lord_Howe",
    "Europe/Oslo",
    "Pacific/Chatham",
    "Pacific/Kiritimati",
    "Etc/GMT+8",
    "UTC",
};

inline double anyFinite(FuzzedDataProvider& in, double plainRange) {
    return in.ConsumeBool() ? in.ConsumeFloatingPointInRange(-plainRange, plainRange)
                            : in.ConsumeFloatingPoint<double>();
}

inline GeoPosition madeUpPosition(FuzzedDataProvider& in) {
    if (in.ConsumeBool())
        return {in.ConsumeFloatingPointInRange(-90.0, 90.0),
                in.ConsumeFloatingPointInRange(-180.0, 180.0)};
    // A station file's degrees and minutes, which nothing bounds.
    return {signedPairValue(in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>()),
            signedPairValue(in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>())};
}

inline CatalogueStation madeUpStation(FuzzedDataProvider& in, bool catalogueTexts) {
    CatalogueStation s;
    const int code = in.ConsumeIntegralInRange(11, 59);
    s.subregionCode = std::to_string(code);
    s.slot = in.ConsumeIntegralInRange(1, 299);
    SubstationRecord& r = s.record;
    r.name = in.ConsumeRandomLengthString(80);
    if (r.name.empty()) r.name = "?";  // an empty name ends a station file's list
    r.referenceStation = in.ConsumeRandomLengthString(16);
    r.highWaterTimeMinutes = in.ConsumeIntegral<int16_t>();
    r.lowWaterHeightRatio = in.ConsumeBool() ? 100 : in.ConsumeIntegral<int16_t>();
    r.timeZone = in.ConsumeIntegral<int16_t>();
    std::string id = in.ConsumeRandomLengthString(24);
    std::string datum = in.ConsumeRandomLengthString(16);
    std::string subregionName = in.ConsumeRandomLengthString(32);
    if (catalogueTexts) {
        s.name = displayText(r.name);
        s.id = asciiText(id);
        s.datum = asciiText(datum);
        s.subregionName = displayText(subregionName);
    } else {
        s.name = r.name;
        s.id = std::move(id);
        s.datum = std::move(datum);
        s.subregionName = std::move(subregionName);
    }
    s.zoneName = in.PickValueInArray(ZONE_NAMES);
    s.standardOffsetMinutes = zoneMinutes(r.timeZone);
    s.position = madeUpPosition(in);
    return s;
}

inline std::vector<PredictionEvent> madeUpEvents(FuzzedDataProvider& in,
                                                 const PredictionPeriod& period) {
    std::vector<PredictionEvent> events(in.ConsumeIntegralInRange<size_t>(0, 48));
    const long span = (period.to - period.from).count();
    for (PredictionEvent& e : events) {
        e.type = static_cast<EventType>(
            in.ConsumeIntegralInRange<int>(0, static_cast<int>(EventType::MARK_FALLING)));
        e.instant =
            period.from + std::chrono::minutes(in.ConsumeIntegralInRange<long>(0, span - 1));
        e.timeKnown = in.ConsumeIntegralInRange(0, 7) != 0;
        if (eventTypeInfo(e.type).hasHeight && in.ConsumeIntegralInRange(0, 7) != 0)
            e.feet = anyFinite(in, 100.0);
        if (e.feet && eventTypeInfo(e.type).tide && in.ConsumeBool())
            e.tenths = in.ConsumeBool() ? in.ConsumeFloatingPointInRange(-1000.0f, 1000.0f)
                                        : in.ConsumeFloatingPoint<float>();
    }
    std::stable_sort(
        events.begin(), events.end(),
        [](const PredictionEvent& a, const PredictionEvent& b) { return a.instant < b.instant; });
    return events;
}

inline std::vector<DayNote> madeUpDayNotes(FuzzedDataProvider& in, const PredictionPeriod& period) {
    std::vector<DayNote> notes(in.ConsumeIntegralInRange<size_t>(0, 6));
    for (DayNote& n : notes) {
        const int start = in.ConsumeIntegralInRange(0, period.days - 1);
        n.first = period.first + date::days(start);
        n.days = in.ConsumeIntegralInRange(1, period.days - start);
        n.kind = static_cast<DayNoteKind>(
            in.ConsumeIntegralInRange<int>(0, static_cast<int>(DayNoteKind::NO_MOONSET)));
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const DayNote& a, const DayNote& b) { return a.first < b.first; });
    return notes;
}

inline StationPrediction madeUpPrediction(FuzzedDataProvider& in, const ZoneDatabase& zones,
                                          bool catalogueTexts, bool withNear) {
    const CatalogueStation station = madeUpStation(in, catalogueTexts);
    const auto scale =
        static_cast<TimeScale>(in.ConsumeIntegralInRange<int>(0, static_cast<int>(TimeScale::UTC)));
    StationPrediction p{station,      std::nullopt, StationClock(scale, station, zones),
                        {},           {},           {},
                        {},           {},           {},
                        std::nullopt, {},           std::nullopt};
    p.units = in.ConsumeBool() ? PredictUnits::METRES : PredictUnits::FEET;
    p.datum = HeightDatum{station.datum, station.datum, 0.0, true};
    if (in.ConsumeBool()) {
        // Heights above another of the station's datums.
        p.datum.name = "MSL";
        p.datum.chart = false;
        p.datum.feetAboveChart = in.ConsumeFloatingPointInRange(-100.0, 100.0);
    }
    if (withNear && in.ConsumeBool()) p.distanceKm = in.ConsumeFloatingPointInRange(0.0, 20040.0);
    const date::year_month_day firstDay{
        date::year{in.ConsumeIntegralInRange(FIRST_YEAR, LAST_YEAR)},
        date::month{in.ConsumeIntegralInRange(1u, 12u)},
        date::day{in.ConsumeIntegralInRange(1u, 28u)}};
    p.period.first = date::local_days(firstDay);
    p.period.days = in.ConsumeIntegralInRange(1, MAX_FORECAST_DAYS);
    p.period.from = p.clock.startOfDay(p.period.first);
    p.period.to = p.clock.startOfDay(p.period.first + date::days(p.period.days));
    if (in.ConsumeBool())
        p.levels =
            LevelsInfo{in.ConsumeIntegralInRange(1, 1440),
                       in.ConsumeBool() ? LevelSource::HARMONIC_SUM : LevelSource::HIGH_LOW_CURVE};
    p.events = madeUpEvents(in, p.period);
    p.dayNotes = madeUpDayNotes(in, p.period);
    if (in.ConsumeBool())
        p.mark = MarkInfo{in.ConsumeFloatingPointInRange(-3281.0, 3281.0),
                          in.ConsumeIntegralInRange(0, 100000), in.ConsumeBool()};
    return p;
}

inline MadeUpReport madeUpReport(FuzzedDataProvider& in, const ZoneDatabase& zones) {
    MadeUpReport made;
    made.catalogueTexts = in.ConsumeBool();
    PredictionReport& r = made.report;
    if (in.ConsumeBool())
        r.near = GeoPosition{in.ConsumeFloatingPointInRange(-90.0, 90.0),
                             in.ConsumeFloatingPointInRange(-180.0, 180.0)};
    const size_t count = in.ConsumeIntegralInRange<size_t>(1, 4);
    for (size_t i = 0; i < count && in.remaining_bytes() > 0; ++i)
        r.stations.push_back(madeUpPrediction(in, zones, made.catalogueTexts, r.near.has_value()));
    return made;
}

// The zone database, loaded once for the process.
inline const ZoneDatabase& zones() {
    static const ZoneDatabase database;
    return database;
}

}  // namespace tw::fuzz
