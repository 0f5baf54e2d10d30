#pragma once
// HISTORY.DAT: the region, subregion and station of the last recorded prediction.
#include <string>
#include <string_view>

#include "common/prediction_request.h"
#include "files/data_directory.h"

namespace tw {

inline constexpr std::string_view HISTORY_FILE_NAME = "HISTORY.DAT";

// The text as the history file holds it: a double quote would end the quoted item early,
// so it is written as a single quote.
std::string historyText(std::string_view text);

// Whether content holds the four items of a record (what readHistoryFile takes).
bool isHistoryRecord(std::string_view content);

// Sets regionText, subregionText, stationName and stationId. False when the file is missing
// or does not hold the four items (the caller shows the history-file screen).
bool readHistoryFile(const DataDirectory& data, PredictionRequest& request);

// Replaces the file with the one-line form. False when it cannot be written; the file then
// keeps its former content.
bool writeHistoryFile(const DataDirectory& data, const PredictionRequest& request);

}  // namespace tw
