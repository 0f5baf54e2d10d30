#pragma once
// The request the dialog fills and the rest of the program reads; one instance per program.
#include <cstdint>
#include <string>

namespace tw {

constexpr int MAX_PERIOD_DAYS = 31;
constexpr float METRES_PER_FOOT = 0.3048f;

struct PredictionRequest {
    int16_t startMonth = 0;
    int16_t startDay = 0;
    int16_t startYear = 0;
    int16_t numberOfDays = 0;
    int16_t unitChoice = 0;  // 0 feet, 1 metres
    std::string unitLabel = "ft";
    float unitFactor = 1.0f;
    // The four last-used fields double as the history file's record.
    std::string regionText;
    std::string subregionText;
    std::string subregionCode;
    int16_t selectionMethod = 0;
    int16_t stationId = 0;
    std::string stationName;
};

}  // namespace tw
