#pragma once
// The request the dialog fills and the rest of the program reads; one instance per program.
#include <cstdint>
#include <string>

namespace tw {

constexpr int MAX_PERIOD_DAYS = 31;
constexpr float METRES_PER_FOOT = 0.3048f;

enum class UnitChoice : int16_t { FEET = 0, METRES = 1 };
// The answers of the selection-method menu.
enum class SelectionMethod : int16_t { NONE = 0, LAST_USED = 1, FROM_LIST = 2, VICINITY = 3 };
// The constituents the harmonic sum takes: the 102 slots of the program's table, as the screens,
// the printout and the graph show them, or also the rows beyond them that the data carry.
enum class ConstituentRows : uint8_t { PROGRAM_TABLE, ALL };

// The quadrant of Q, M1's angle (Schureman's equation 202 gives only its tangent): the program's
// own moves it only while P is in its third quadrant, which leaves M1 half a turn out while P is
// in its second; the command line takes P's quadrant, as the equation means.
enum class QuadrantOfQ : uint8_t { PROGRAM, P_QUADRANT };

struct PredictionRequest {
    int16_t startMonth = 0;
    int16_t startDay = 0;
    int16_t startYear = 0;
    int16_t numberOfDays = 0;
    UnitChoice unitChoice = UnitChoice::FEET;
    std::string unitLabel = "ft";
    float unitFactor = 1.0f;
    // The four last-used fields double as the history file's record.
    std::string regionText;
    std::string subregionText;
    std::string subregionCode;
    SelectionMethod selectionMethod = SelectionMethod::NONE;
    int16_t stationId = 0;
    std::string stationName;
    ConstituentRows constituentRows = ConstituentRows::PROGRAM_TABLE;
    QuadrantOfQ quadrantOfQ = QuadrantOfQ::PROGRAM;
};

// Heights are computed in feet and converted only for display, with this label and factor.
inline void setUnits(PredictionRequest& request, UnitChoice choice) {
    const bool metres = choice == UnitChoice::METRES;
    request.unitChoice = choice;
    request.unitLabel = metres ? "mtr" : "ft";
    request.unitFactor = metres ? METRES_PER_FOOT : 1.0f;
}

}  // namespace tw
