#pragma once
// The engine's working records, rewritten by every prediction (fixed sizes, created once).
#include <array>
#include <cstdint>

#include "common/calendar.h"
#include "common/program_tables.h"
#include "common/tide_event_list.h"

namespace tw {

constexpr int CONSTITUENT_SLOTS = 104;  // 0..103, slots 1..102 used
// The constituents the station data carry beyond the 102 slots (see extra_constituent_table.h).
constexpr int EXTRA_ROW_COUNT = 12;
// 1..activeCount used: every slot and every extra row at most.
constexpr int ACTIVE_SLOTS = CONSTITUENT_COUNT + EXTRA_ROW_COUNT + 1;
constexpr int SPAN_EXTRA_HOURS = 72;
constexpr int MAX_SPAN_HOURS = 816;

// Slowly varying quantities at 0h of the argument date. Angles in degrees unless noted.
struct AstronomicalArguments {
    float sunMeanLongitude = 0.0f;       // h
    float solarPerigeeLongitude = 0.0f;  // p1, not reduced
    float moonMeanLongitude = 0.0f;      // s
    float lunarPerigeeLongitude = 0.0f;  // p
    float lunarNodeLongitude = 0.0f;     // N
    double obliquity = 0.0;              // radians
    float lunarInclination = 0.0f;       // I, radians
    float xi = 0.0f;
    float nu = 0.0f;
    float nuPrime = 0.0f;
    float twoNuDoublePrime = 0.0f;
    float perigeeFromIntersection = 0.0f;  // P, radians
    float factorRa = 0.0f;
    float factorQa = 0.0f;
    float angleQ = 0.0f;
    float angleR = 0.0f;
    float sinI = 0.0f;
    float sinTwoI = 0.0f;
    float sinHalfI = 0.0f;
};

struct ConstituentArguments {
    std::array<float, CONSTITUENT_SLOTS> nodeFactor{};
    std::array<float, CONSTITUENT_SLOTS> equilibriumArgument{};  // degrees
    // The same for the extra rows, row r at index r.
    std::array<float, EXTRA_ROW_COUNT> extraNodeFactor{};
    std::array<float, EXTRA_ROW_COUNT> extraArgument{};
};

struct ReferenceConstants {
    int16_t meanLevel = 0;  // thousandths of a foot
    int16_t secondHeaderValue = 0;
    std::array<int16_t, CONSTITUENT_SLOTS> amplitudeCode{};  // thousandths of a foot
    std::array<int16_t, CONSTITUENT_SLOTS> phaseLagCode{};   // tenths of a degree
    // The extra rows' constants, row r at index r; amplitude 0 where the station has none or
    // where only the 102 slots are summed.
    std::array<int16_t, EXTRA_ROW_COUNT> extraAmplitudeCode{};
    std::array<int16_t, EXTRA_ROW_COUNT> extraPhaseLagCode{};
};

// The constituents of the station with a non-zero amplitude, in slot order.
struct ActiveConstituents {
    int16_t activeCount = 0;
    std::array<float, ACTIVE_SLOTS> amplitude{};     // feet
    std::array<float, ACTIVE_SLOTS> initialPhase{};  // phase units at 0h of the argument date
    std::array<double, ACTIVE_SLOTS> speedPerHour{};
    std::array<double, ACTIVE_SLOTS> speedPerSixMinutes{};
    std::array<double, ACTIVE_SLOTS> speedPerMinute{};
};

// The subordinate station's differences, as the corrections of each event read them.
struct StationDifferences {
    int16_t highWaterTimeOffset = 0;  // minutes, or UNKNOWN_VALUE
    int16_t lowWaterTimeOffset = 0;
    int16_t highWaterHeightRatio = 100;  // x 100
    int16_t lowWaterHeightRatio = 100;
    int16_t highWaterHeightDifference = 0;  // tenths of a foot, or UNKNOWN_VALUE
    int16_t lowWaterHeightDifference = 0;
};

enum class EvaluationMode : uint8_t { ABSOLUTE, ADVANCE };
enum class SearchPhase : uint8_t { START = 1, LOOKING_FOR_LOW, LOOKING_FOR_HIGH };
enum class HourAction : uint8_t {
    HOURLY_TEST = 1,
    CONTINUE_LOW_WALK,
    CONTINUE_HIGH_WALK,
    REFINE_FLAT_START
};
// The steps of the high and low water search. The nine from FLAT_FIRST to START_FLAT are also
// what the search does with the height that the latest 6-minute evaluation returned.
enum class SearchStep : uint8_t {
    HOUR_PASS,
    START,
    LOW_TEST,
    HIGH_TEST,
    SEEK,
    GO_LOW,
    GO_HIGH,
    EVALUATE,
    FLAT_CHECK,
    SCAN,
    FLAT_FIRST,
    FLAT_COMPARE,
    LOW_WALK_START,
    LOW_WALK,
    HIGH_WALK_START,
    HIGH_WALK,
    START_FIRST,
    START_COMPARE,
    START_FLAT,
    END_HOUR,
    END_HOUR_RESET,
    STOP,
};

struct SearchState {
    int16_t h = 0;
    int32_t T = 0;  // 6-minute steps on a walk, minutes during a scan
    EvaluationMode mode = EvaluationMode::ABSOLUTE;
    float cur = 0.0f;
    float prev = 0.0f;
    float saved = 0.0f;
    int32_t savedT = 0;
    ExtremumKind extremumKind = ExtremumKind::LOW;
    SearchPhase searchPhase = SearchPhase::START;
    HourAction hourAction = HourAction::HOURLY_TEST;
    SearchStep sampleAction = SearchStep::START_FIRST;  // the step after EVALUATE
    float lastMinute = 0.0f;
    int16_t k = 1;
    // Candidates that failed the ordering test; kept for inspection only.
    int32_t droppedCandidates = 0;
};

struct EngineState {
    CalendarDate argumentDate;
    int32_t dayCount = 0;
    AstronomicalArguments astronomy;
    ConstituentArguments constituents;
    ReferenceConstants constants;
    ActiveConstituents active;
    StationDifferences differences;
    std::array<float, ACTIVE_SLOTS> currentPhase{};
    int16_t spanHours = 0;  // N
    std::array<float, MAX_SPAN_HOURS + 1> hourlyHeightSeries{};
    SearchState search;
};

}  // namespace tw
