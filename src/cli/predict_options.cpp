#include "cli/predict_options.h"

#include <charconv>
#include <functional>
#include <string_view>

#include "common/calendar.h"

namespace tw {

namespace {

std::optional<int> parseWholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// An option's value check: the error line, or empty when the value was taken.
using ApplyValue =
    std::function<std::string(const ProgramTables&, PredictOptions&, const std::string&)>;

struct OptionRule {
    const char* name;
    ApplyValue apply;
};

std::string applySubregion(const ProgramTables& tables, PredictOptions& o, const std::string& v) {
    if (v.size() != 2 || !allDigits(v) || subregionName(tables, std::stol(v)).empty())
        return "unknown subregion '" + v +
               "' (a region digit 1-5 followed by a subregion digit, for example 44)";
    o.subregionCode = v;
    return {};
}

std::string applyStation(const ProgramTables&, PredictOptions& o, const std::string& v) {
    if (v.empty()) return "--station needs a station number, a list such as 1,4,7, or all";
    o.stationSpec = v;
    return {};
}

std::string applyStart(const ProgramTables& tables, PredictOptions& o, const std::string& v) {
    const std::string bad = "start date '" + v + "' is not a date YYYY-MM-DD";
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') return bad;
    const std::string_view text = v;
    if (!allDigits(text.substr(0, 4)) || !allDigits(text.substr(5, 2)) ||
        !allDigits(text.substr(8, 2)))
        return bad;
    const int year = *parseWholeNumber(text.substr(0, 4));
    const int month = *parseWholeNumber(text.substr(5, 2));
    const int day = *parseWholeNumber(text.substr(8, 2));
    if (month < 1 || month > 12) return bad;
    if (year < 1901 || year > 2099)
        return "start date '" + v + "' lies outside the years 1901 to 2099";
    if (day < 1 || day > monthLength(tables, month, static_cast<int16_t>(year)))
        return "start date '" + v + "' is not a real date";
    o.start = CalendarDate{static_cast<int16_t>(month), static_cast<int16_t>(day),
                           static_cast<int16_t>(year)};
    return {};
}

std::string applyDays(const ProgramTables&, PredictOptions& o, const std::string& v) {
    const std::optional<int> days = parseWholeNumber(v);
    if (!days || *days < 1 || *days > 31)
        return "--days must be a number from 1 to 31, not '" + v + "'";
    o.days = static_cast<int16_t>(*days);
    return {};
}

std::string applyUnits(const ProgramTables&, PredictOptions& o, const std::string& v) {
    if (v == "ft")
        o.units = PredictUnits::FEET;
    else if (v == "m")
        o.units = PredictUnits::METRES;
    else
        return "--units must be ft or m, not '" + v + "'";
    return {};
}

std::string applyFormat(const ProgramTables&, PredictOptions& o, const std::string& v) {
    static const struct {
        const char* name;
        PredictFormat format;
    } formats[] = {{"text", PredictFormat::TEXT},
                   {"csv", PredictFormat::CSV},
                   {"json", PredictFormat::JSON},
                   {"table", PredictFormat::TABLE}};
    for (const auto& f : formats) {
        if (v == f.name) {
            o.format = f.format;
            return {};
        }
    }
    return "--format must be text, csv, json or table, not '" + v + "'";
}

std::string applyGraph(const ProgramTables&, PredictOptions& o, const std::string& v) {
    if (v.empty()) return "--graph needs the path of the PNG file to write";
    o.graphPath = v;
    return {};
}

const OptionRule RULES[] = {
    {"--subregion", applySubregion}, {"--station", applyStation}, {"--start", applyStart},
    {"--days", applyDays},           {"--units", applyUnits},     {"--format", applyFormat},
    {"--graph", applyGraph},
};

}  // namespace

ParsedPredictOptions parsePredictOptions(const ProgramTables& tables,
                                         const std::vector<std::string>& args) {
    PredictOptions options;
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : RULES)
            if (args[i] == r.name) rule = &r;
        if (!rule) return {std::nullopt, "unknown option '" + args[i] + "'"};
        for (const std::string& s : seen)
            if (s == rule->name) return {std::nullopt, std::string(rule->name) + " is given twice"};
        seen.push_back(rule->name);
        if (i + 1 >= args.size()) return {std::nullopt, std::string(rule->name) + " needs a value"};
        std::string error = rule->apply(tables, options, args[++i]);
        if (!error.empty()) return {std::nullopt, error};
    }
    for (const char* required : {"--subregion", "--station", "--start"}) {
        bool given = false;
        for (const std::string& s : seen) given = given || s == required;
        if (!given) return {std::nullopt, std::string(required) + " is required"};
    }
    return {options, {}};
}

StationSelection selectStations(const std::string& stationSpec, int listLength,
                                const std::string& subregionCode) {
    StationSelection selection;
    if (listLength == 0) {
        selection.error = "subregion " + subregionCode + " lists no station";
        return selection;
    }
    if (stationSpec == "all") {
        for (int slot = 1; slot <= listLength; ++slot) selection.slots.push_back(slot);
        return selection;
    }
    size_t from = 0;
    while (true) {
        const size_t comma = stationSpec.find(',', from);
        const std::string item =
            stationSpec.substr(from, comma == std::string::npos ? comma : comma - from);
        const std::optional<int> slot = allDigits(item) ? parseWholeNumber(item) : std::nullopt;
        if (!slot || *slot < 1 || *slot > listLength) {
            selection.slots.clear();
            selection.error = "unknown station '" + item + "' in subregion " + subregionCode +
                              " (it lists stations 1 to " + std::to_string(listLength) + ")";
            return selection;
        }
        selection.slots.push_back(*slot);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return selection;
}

}  // namespace tw
