#include "engine/extra_constituents.h"

#include <filesystem>
#include <optional>

#include "common/ascii_case.h"
#include "engine/extra_constituent_table.h"
#include "files/data_items.h"

namespace tw {

namespace {

constexpr std::string_view EXTENSION = ".XTC";

}  // namespace

std::string extraConstituentsFileName(std::string_view stem) {
    return "REFSTA\\" + std::string(stem) + ".xtc";
}

CompanionFiles::CompanionFiles(const DataDirectory& data) {
    const std::optional<std::filesystem::path> dir = data.find("REFSTA");
    if (!dir) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(*dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = upperAscii(it->path().filename().string());
        if (name.size() > EXTENSION.size() && name.ends_with(EXTENSION))
            stems_.insert(name.substr(0, name.size() - EXTENSION.size()));
    }
}

bool CompanionFiles::listed(std::string_view stem) const {
    return stems_.count(upperAscii(stem)) > 0;
}

bool parseExtraConstituents(const std::string& content, ReferenceConstants& constants) {
    std::array<int16_t, EXTRA_ROW_COUNT> amplitude{};
    std::array<int16_t, EXTRA_ROW_COUNT> phase{};
    std::array<bool, EXTRA_ROW_COUNT> seen{};
    try {
        ItemReader reader(content);
        if (reader.atEnd()) return false;
        while (!reader.atEnd()) {
            const int row = extraRowOf(reader.readText());
            if (row < 0 || seen[static_cast<size_t>(row)]) return false;
            const auto r = static_cast<size_t>(row);
            seen[r] = true;
            amplitude[r] = reader.readInt16();
            phase[r] = reader.readInt16();
            if (amplitude[r] < 0 || phase[r] < 0 || phase[r] >= 3600) return false;
        }
    } catch (const ReadError&) {
        return false;
    }
    constants.extraAmplitudeCode = amplitude;
    constants.extraPhaseLagCode = phase;
    return true;
}

ExtraConstituentsRead loadExtraConstituents(const DataDirectory& data, std::string_view stem,
                                            ReferenceConstants& constants,
                                            const CompanionFiles* listed) {
    if (!DataDirectory::isPlainName(stem)) return ExtraConstituentsRead::DAMAGED;
    if (listed && !listed->listed(stem)) return ExtraConstituentsRead::NONE;
    const std::string name = extraConstituentsFileName(stem);
    if (!data.find(name)) return ExtraConstituentsRead::NONE;
    const std::optional<std::string> content = data.readFile(name);
    if (!content || !parseExtraConstituents(*content, constants))
        return ExtraConstituentsRead::DAMAGED;
    return ExtraConstituentsRead::READ;
}

}  // namespace tw
