// `tidewatch stations`: the stations of the bundled files, so a user can find the subregion
// code and slot that `predict` takes.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/substation_file.h"
#include "cli/commands.h"
#include "common/program_tables.h"
#include "common/substation_record.h"
#include "console/utf8_text.h"

namespace tw {

namespace {

struct StationsOptions {
    int subregion = 0;  // 0: every subregion
    std::string search;
};

std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// "37°48'N": the signed degree/minute pair of the files, negative to the south and west.
std::string position(int degrees, int minutes, char positive, char negative, int width) {
    bool south = degrees < 0 || (degrees == 0 && minutes < 0);
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, std::abs(degrees));
    std::string out = text;
    std::snprintf(text, sizeof text, "%02d'%c", std::abs(minutes), south ? negative : positive);
    out += "\xC2\xB0";  // degree sign
    out += text;
    return out;
}

std::string padded(const std::string& utf8, size_t width) {
    size_t shown = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++shown;
    return shown >= width ? utf8 : utf8 + std::string(width - shown, ' ');
}

bool parseOptions(const std::vector<std::string>& args, const ProgramTables& tables,
                  StationsOptions& options, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--subregion" && arg != "--search") {
            err << "tidewatch stations: unknown option " << arg
                << " (use --subregion CODE, --search TEXT)\n";
            return false;
        }
        if (i + 1 == args.size()) {
            err << "tidewatch stations: " << arg << " needs a value\n";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--search") {
            options.search = value;
            continue;
        }
        bool twoDigits = value.size() == 2 && value[0] >= '1' && value[0] <= '9' &&
                         value[1] >= '1' && value[1] <= '9';
        int code = twoDigits ? (value[0] - '0') * 10 + (value[1] - '0') : 0;
        if (code == 0 || subregionName(tables, code).empty()) {
            err << "tidewatch stations: no subregion " << value
                << " (a region digit 1-5 and a subregion digit, such as 44)\n";
            return false;
        }
        options.subregion = code;
    }
    return true;
}

std::string row(int code, int slot, const SubstationRecord& s) {
    char head[32];
    std::snprintf(head, sizeof head, "%4d  %4d  ", code, slot);
    return std::string(head) + padded(cp437ToUtf8(s.name), 31) + padded(s.referenceStation, 10) +
           position(s.latitudeDegrees, s.latitudeMinutes, 'N', 'S', 3) + "  " +
           position(s.longitudeDegrees, s.longitudeMinutes, 'E', 'W', 4);
}

}  // namespace

int runStationsCommand(const DataDirectory& data, const std::vector<std::string>& args,
                       std::ostream& out, std::ostream& err) {
    ProgramTables tables;
    fillSubregionNameTable(tables);
    StationsOptions options;
    if (!parseOptions(args, tables, options, err)) return 2;

    const std::string wanted = upperAscii(options.search);
    std::vector<std::string> rows;
    // One table, filled anew for each file, as the interactive program does.
    auto table = std::make_unique<SubstationTable>();
    for (int code = 11; code <= 59; ++code) {
        if (subregionName(tables, code).empty()) continue;
        if (options.subregion != 0 && code != options.subregion) continue;
        std::string fileName = subregionFileName(std::to_string(code));
        if (!loadSubregionFile(data, fileName, *table)) {
            err << "tidewatch stations: cannot read " << fileName << " in " << data.root().string()
                << "\n";
            return 1;
        }
        int count = listLength(*table);
        for (int slot = 1; slot <= count; ++slot) {
            const SubstationRecord& s = table->slots[slot];
            bool match = wanted.empty() ||
                         upperAscii(cp437ToUtf8(s.name)).find(wanted) != std::string::npos ||
                         upperAscii(s.referenceStation) == wanted;
            if (match) rows.push_back(row(code, slot, s));
        }
    }
    if (rows.empty()) {
        err << "tidewatch stations: no station matches \"" << options.search << "\"\n";
        return 1;
    }
    out << "code  slot  " << padded("name", 31) << padded("reference", 10) << "latitude"
        << "  longitude\n";
    for (const std::string& line : rows) out << line << "\n";
    return 0;
}

int runStationsCommand(const DataDirectory& data, const std::vector<std::string>& args) {
    return runStationsCommand(data, args, std::cout, std::cerr);
}

}  // namespace tw
