#pragma once
// The options of `tidewatch predict`, parsed from the words after the command name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/program_tables.h"

namespace tw {

enum class PredictFormat : uint8_t { TEXT, CSV, JSON, TABLE };
enum class PredictUnits : uint8_t { FEET, METRES };

struct PredictOptions {
    std::string subregionCode;  // two digits, a named subregion
    std::string stationSpec;    // "all", or slots separated by commas
    CalendarDate start;
    int16_t days = 1;
    PredictUnits units = PredictUnits::FEET;
    PredictFormat format = PredictFormat::TEXT;
    std::string graphPath;  // --graph: the three-day graph of the one station as PNG
};

struct ParsedPredictOptions {
    std::optional<PredictOptions> options;
    std::string error;  // one line, when options is empty
};

ParsedPredictOptions parsePredictOptions(const ProgramTables& tables,
                                         const std::vector<std::string>& args);

// The slots named by stationSpec among a list of listLength stations; an error otherwise.
struct StationSelection {
    std::vector<int> slots;
    std::string error;
};
StationSelection selectStations(const std::string& stationSpec, int listLength,
                                const std::string& subregionCode);

}  // namespace tw
