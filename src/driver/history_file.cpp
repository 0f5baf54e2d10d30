#include "driver/history_file.h"

#include <optional>

#include "files/data_items.h"

namespace tw {

std::string historyText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '"') c = '\'';
    return out;
}

namespace {

// Sets the request's four fields only when the content holds all four.
bool readHistoryRecord(std::string content, PredictionRequest& request) {
    try {
        ItemReader reader(std::move(content));
        std::string region = reader.readText();
        std::string subregion = reader.readText();
        std::string name = reader.readText();
        const int16_t id = reader.readInt16();
        request.regionText = std::move(region);
        request.subregionText = std::move(subregion);
        request.stationName = std::move(name);
        request.stationId = id;
    } catch (const ReadError&) {
        return false;
    }
    return true;
}

}  // namespace

bool isHistoryRecord(std::string_view content) {
    PredictionRequest unused;
    return readHistoryRecord(std::string(content), unused);
}

bool readHistoryFile(const DataDirectory& data, PredictionRequest& request) {
    std::optional<std::string> content = data.readFile(HISTORY_FILE_NAME);
    return content && readHistoryRecord(std::move(*content), request);
}

bool writeHistoryFile(const DataDirectory& data, const PredictionRequest& request) {
    ItemWriter writer;
    writer.text(historyText(request.regionText))
        .text(historyText(request.subregionText))
        .text(historyText(request.stationName))
        .number(request.stationId);
    return data.replaceFile(HISTORY_FILE_NAME, writer.line());
}

}  // namespace tw
