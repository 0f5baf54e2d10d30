/*
 * Turns the text of a request's options into typed values, or into an error line for the user.
 * Each value check reads one text and hands back a Checked; callers should test whether value is
 * set, since a good value may itself be an empty string. The two combination checks come
 * afterwards, on a request already filled in: they look at how the options fit together and return
 * the first conflict found. Nothing changes between calls except the table of subregion names,
 * which is built on first use and then shared.
 */
#include "reports/request_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "common/ascii_case.h"
#include "common/number_text.h"
#include "common/program_tables.h"
#include "common/safe_text.h"
#include "stations/datum_names.h"
#include "stations/region_list.h"

namespace tw {

namespace {

// The table is filled by the first call and kept until the program ends, so the reference stays
// good for callers. C++ runs the initialiser of a local static once even when threads arrive
// together.
const ProgramTables& subregionNames() {
    static const std::unique_ptr<ProgramTables> tables = [] {
        auto t = std::make_unique<ProgramTables>();
        fillSubregionNameTable(*t);
        return t;
    }();
    return *tables;
}

// A typed value as a message shows it.
std::string quotedValue(std::string_view text) {
    // Typed text goes through safeText before it becomes part of a message; the quotes show where
    // it begins and ends.
    return "'" + safeText(text) + "'";
}

}  // namespace

namespace {

// "05:30", "+05:30", "-08:00": hours and minutes; empty when the text is not one.
std::optional<std::chrono::minutes> clockValue(std::string_view text, int maxHours) {
    // Exactly HH:MM, with no sign: checkTime strips the sign of an offset first. The length is
    // tested before text[2] is read, so a short text never indexes past its end.
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    const std::optional<int> h = plainWholeNumber(text.substr(0, 2));
    const std::optional<int> m = plainWholeNumber(text.substr(3, 2));
    if (!h || !m || *h > maxHours || *m > 59) return std::nullopt;
    // Minutes in total: "05:30" gives 5 * 60 + 30 = 330.
    return std::chrono::minutes(*h * 60 + *m);
}

}  // namespace

// Tries the four words first, then the date in the first ten characters, then an optional clock
// time, then an optional zone. Text of the wrong shape gets the long message listing the accepted
// forms; a well-formed date that doesn't exist or lies outside the years gets a message of its
// own.
Checked<TimeChoice> checkTime(std::string_view text) {
    using Kind = TimeChoice::Kind;
    static const std::pair<const char*, Kind> words[] = {{"today", Kind::TODAY},
                                                         {"tomorrow", Kind::TOMORROW},
                                                         {"yesterday", Kind::YESTERDAY},
                                                         {"now", Kind::NOW}};
    for (const auto& [word, kind] : words)
        if (text == word) return {TimeChoice{kind, {}, {}, {}}, {}};
    const std::string shown = quotedValue(text);
    const std::string bad = shown +
                            " is not a date YYYY-MM-DD, a time YYYY-MM-DDTHH:MM (with Z or an "
                            "offset such as +01:00 if not the station's), now, today, tomorrow or "
                            "yesterday";
    // The length test must stay first: it keeps text[4] and text[7] inside the text, and the
    // substr calls below as well.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return {std::nullopt, bad};
    const std::optional<int> year = plainWholeNumber(text.substr(0, 4));
    const std::optional<int> month = plainWholeNumber(text.substr(5, 2));
    const std::optional<int> day = plainWholeNumber(text.substr(8, 2));
    // A month of 13 is refused here as bad form, while a day such as 2027-02-30 passes on to the
    // calendar test further down.
    if (!year || !month || !day || *month < 1 || *month > 12) return {std::nullopt, bad};
    TimeChoice choice{
        Kind::DATE,
        date::year_month_day{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                             date::day{static_cast<unsigned>(*day)}},
        {},
        {}};
    if (text.size() > 10) {
        // A blank is taken in place of the T, so "2027-07-15 06:00" reads the same as
        // "2027-07-15T06:00".
        if (text[10] != 'T' && text[10] != ' ') return {std::nullopt, bad};
        // With more than ten characters substr(11, 5) can't throw; a text cut short just yields
        // fewer than five characters, which clockValue refuses.
        const std::optional<std::chrono::minutes> clock = clockValue(text.substr(11, 5), 23);
        if (!clock) return {std::nullopt, bad};
        choice.kind = Kind::CLOCK_TIME;
        choice.minuteOfDay = *clock;
        // What follows the minutes is the zone. When there is none, choice.offset stays empty and
        // the time is the station's own, unlike Z, which sets an offset of zero.
        const std::string_view zone = text.substr(std::min<size_t>(16, text.size()));
        if (zone == "Z") {
            choice.offset = std::chrono::minutes(0);
        } else if (!zone.empty()) {
            // A sign and HH:MM make six characters. The hours may go up to 14 here, not 23,
            // because this is a distance from UTC and not a time of day.
            const std::optional<std::chrono::minutes> offset =
                zone.size() == 6 && (zone[0] == '+' || zone[0] == '-')
                    ? clockValue(zone.substr(1), 14)
                    : std::nullopt;
            if (!offset) return {std::nullopt, bad};
            // clockValue gives no sign, so it is put back here: "-08:00" reads as 480 and becomes
            // -480 minutes.
            choice.offset = zone[0] == '-' ? -*offset : *offset;
        }
    }
    // Tested only once the whole text has proved well formed, so 2027-02-30 followed by a
    // malformed clock time is reported for its form and not for its date.
    if (!choice.date.ok()) return {std::nullopt, shown + " is not a real date"};
    if (*year < FIRST_YEAR || *year > LAST_YEAR)
        return {std::nullopt, shown + " lies outside the years 1901 to 2099"};
    return {choice, {}};
}

Checked<int> checkHours(std::string_view text) {
    const std::optional<int> hours = plainWholeNumber(text);
    // The empty case is tested before the value is read; zero is refused along with anything above
    // the limit.
    if (!hours || *hours < 1 || *hours > MAX_FORECAST_HOURS)
        return {std::nullopt, "must be a number from 1 to " + std::to_string(MAX_FORECAST_HOURS) +
                                  ", not " + quotedValue(text)};
    return {hours, {}};
}

Checked<int> checkDays(std::string_view text) {
    const std::optional<int> days = plainWholeNumber(text);
    if (!days || *days < 1 || *days > MAX_FORECAST_DAYS)
        return {std::nullopt, "must be a number from 1 to 366, not " + quotedValue(text)};
    return {days, {}};
}

Checked<TimeScale> checkTimeScale(std::string_view text) {
    if (text == "local") return {TimeScale::LOCAL, {}};
    if (text == "standard") return {TimeScale::STANDARD, {}};
    if (text == "utc") return {TimeScale::UTC, {}};
    return {std::nullopt, "must be local, standard or utc, not " + quotedValue(text)};
}

Checked<UnitsChoice> checkUnits(std::string_view text) {
    if (text == "auto") return {UnitsChoice::AUTO, {}};
    if (text == "ft") return {UnitsChoice::FEET, {}};
    if (text == "m") return {UnitsChoice::METRES, {}};
    return {std::nullopt, "must be auto, ft or m, not " + quotedValue(text)};
}

Checked<SpeedUnit> checkSpeedUnits(std::string_view text) {
    for (SpeedUnit unit :
         {SpeedUnit::KNOTS, SpeedUnit::CENTIMETRES_PER_SECOND, SpeedUnit::METRES_PER_SECOND})
        if (text == speedUnitName(unit)) return {unit, {}};
    return {std::nullopt, "must be kn, cm/s or m/s, not " + quotedValue(text)};
}

Checked<std::string> checkDatum(std::string_view text) {
    // Both sides go through datumSpelling, so the word is matched by the same spelling rule as
    // datum names. The result is a set value holding an empty string, which checkReportCombination
    // reads as the chart datum.
    if (datumSpelling(text) == datumSpelling(CHART_DATUM_WORD)) return {std::string(), {}};
    // This has to come before the test of the characters: the name of a range or interval can be
    // made of the same letters as a datum's and would pass as one.
    if (const std::optional<std::string> meaning = notLevelMeaning(text))
        return {std::nullopt, datumSpelling(text) + " is " + *meaning +
                                  ", not a level: --datum takes a level such as MSL, MLLW or "
                                  "LAT, or chart"};
    // Only the form is judged, 1 to 32 ASCII letters, digits or underscores; a name accepted here
    // need not be a datum that any station has.
    const bool name =
        !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_';
        });
    if (!name)
        return {std::nullopt, quotedValue(text) +
                                  " is not a datum's name such as MSL, MLLW, LAT or NAVD88, or "
                                  "chart"};
    return {datumSpelling(text), {}};
}

Checked<OutputFormat> checkFormat(std::string_view text, bool forStations) {
    static const struct {
        const char* name;
        OutputFormat format;
        bool stations;
    } formats[] = {{"text", OutputFormat::TEXT, true}, {"csv", OutputFormat::CSV, true},
                   {"json", OutputFormat::JSON, true}, {"table", OutputFormat::TABLE, false},
                   {"ics", OutputFormat::ICS, false},  {"pdf", OutputFormat::PDF, false}};
    // For a list of stations, a format whose stations flag is false is passed over, so "ics" then
    // ends in the same error as an unknown word. The two lists in that message are written by hand
    // and must follow this table.
    for (const auto& f : formats)
        if (text == f.name && (f.stations || !forStations)) return {f.format, {}};
    return {std::nullopt,
            std::string("must be ") +
                (forStations ? "text, csv or json" : "text, csv, json, table, ics or pdf") +
                ", not " + quotedValue(text)};
}

// Takes the hours off the front, then the minutes, and wants nothing left over. For "1h30m" the
// first round adds 60 and leaves "30m", the second adds 30 and leaves nothing: 90 minutes.
Checked<int> checkLevelsStep(std::string_view text) {
    const std::string bad =
        quotedValue(text) + " is not a step such as 10m, 15m, 1h or 1h30m (1 minute to 24 hours)";
    int minutes = 0;
    std::string_view rest = text;
    bool any = false;
    for (char unit : {'h', 'm'}) {
        const size_t at = rest.find(unit);
        // Either unit may be absent, but a bare number such as "15" finds neither and is refused
        // through any.
        if (at == std::string_view::npos) continue;
        const std::optional<int> n = plainWholeNumber(rest.substr(0, at));
        // Limiting each number before it is multiplied keeps the sum far from overflow: at most
        // 1440 * 60 from the hours.
        if (!n || *n > 1440) return {std::nullopt, bad};
        minutes += unit == 'h' ? *n * 60 : *n;
        rest = rest.substr(at + 1);
        any = true;
    }
    // The total is tested again because the parts can pass singly: "24h" is 1440 and accepted,
    // "24h1m" is 1441 and refused, as is "0m". Text left after the last unit, as in "1h30", is
    // refused too.
    if (!any || !rest.empty() || minutes < 1 || minutes > 1440) return {std::nullopt, bad};
    return {minutes, {}};
}

namespace {

// The extension of a file name, in lower case; empty without one.
std::string lowerExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a directory: "plots.d/chart" has no
    // extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return {};
    return lowerAscii(path.substr(dot + 1));
}

// Shared by the option's check and the reading of file names, so a format added here is known to
// both. Names must be in lower case, because lowerExtension lowers what it is compared with.
constexpr struct {
    const char* name;
    PictureFormat format;
} PICTURE_FORMATS[] = {
    {"png", PictureFormat::PNG},
    {"svg", PictureFormat::SVG},
    {"pdf", PictureFormat::PDF},
};

}  // namespace

// "chart.PNG" gives PNG. An empty result isn't an error here: the name simply doesn't settle the
// format.
std::optional<PictureFormat> pictureFormatOfName(std::string_view path) {
    const std::string extension = lowerExtension(path);
    for (const auto& f : PICTURE_FORMATS)
        if (extension == f.name) return f.format;
    return std::nullopt;
}

Checked<PictureFormat> checkPictureFormat(std::string_view text) {
    for (const auto& f : PICTURE_FORMATS)
        if (text == f.name) return {f.format, {}};
    return {std::nullopt, "must be png, svg or pdf, not " + quotedValue(text)};
}

Checked<ChartSize> checkChartSize(std::string_view text) {
    const std::string bad =
        quotedValue(text) + " is not a size WxH from " + std::to_string(SMALLEST_CHART.width) +
        "x" + std::to_string(SMALLEST_CHART.height) + " to " + std::to_string(LARGEST_CHART.width) +
        "x" + std::to_string(LARGEST_CHART.height) + " (default 1200x500)";
    // Splits at the first x, so in "1200x500x2" the height would be "500x2", which is no whole
    // number. The limits hold for width and height separately.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return {std::nullopt, bad};
    const std::optional<int> width = plainWholeNumber(text.substr(0, x));
    const std::optional<int> height = plainWholeNumber(text.substr(x + 1));
    if (!width || !height || *width < SMALLEST_CHART.width || *width > LARGEST_CHART.width ||
        *height < SMALLEST_CHART.height || *height > LARGEST_CHART.height)
        return {std::nullopt, bad};
    return {ChartSize{*width, *height}, {}};
}

Checked<PaperSize> checkPaper(std::string_view text) {
    if (text == "a4" || text == "A4") return {PaperSize::A4, {}};
    if (text == "letter") return {PaperSize::LETTER, {}};
    return {std::nullopt, "must be a4 or letter, not " + quotedValue(text)};
}

Checked<std::string> checkSubregionCode(std::string_view text) {
    // Only a text of two characters can be a code, and it must also have a name in the table: a
    // pair of digits without one is unknown.
    const std::optional<int> code = text.size() == 2 ? plainWholeNumber(text) : std::nullopt;
    if (code && !subregionName(subregionNames(), *code).empty()) return {std::string(text), {}};
    // Anything but two digits may be a subregion's name.
    if (!code &&
        !(text.size() <= 2 && !text.empty() && text.front() >= '0' && text.front() <= '9')) {
        // Reached by texts that could be a name. One or two characters starting with a digit, such
        // as "4", count as a mistyped code and skip the lookup.
        const SubregionLookup byName = subregionByName(subregionNames(), text);
        if (byName.code) return {byName.code, {}};
        // An ambiguous name keeps the lookup's own message; other failures get the general one
        // below. The choice hangs on the first word of that message, so rewording it in
        // subregionByName would turn ambiguous names into unknown ones.
        if (byName.error.starts_with("several")) return {std::nullopt, byName.error};
    }
    return {std::nullopt, "unknown subregion " + quotedValue(text) +
                              " (a region digit 1-5 followed by a subregion digit, for "
                              "example 44, or a subregion's name: tidewatch regions lists them)"};
}

Checked<std::string> checkPredictSubregionCode(std::string_view text) {
    // Passed through as it is; checkStationCombination then insists that the station is "all" too.
    if (text == "all") return {std::string(text), {}};
    return checkSubregionCode(text);
}

Checked<GeoPosition> checkPosition(std::string_view text) {
    const PositionRead read = readPosition(text);
    const std::string shown = quotedValue(text);
    switch (read.fault) {
        case PositionRead::Fault::NONE:
            return {read.position, {}};
        case PositionRead::Fault::LATITUDE:
            return {std::nullopt, shown + " has the latitude " + fixedText(read.outOfRange, 2) +
                                      ": latitudes run from -90 (90S) to 90 (90N)"};
        case PositionRead::Fault::LONGITUDE:
            return {std::nullopt, shown + " has the longitude " + fixedText(read.outOfRange, 2) +
                                      ": longitudes run from -180 (180W) to 180 (180E)"};
        case PositionRead::Fault::NOT_A_POSITION:
            break;
    }
    return {std::nullopt, shown +
                              " is not a position LAT,LON in decimal degrees, such as "
                              "37.81,-122.47 or 37.81N,122.47W"};
}

Checked<double> checkWithin(std::string_view text) {
    double km = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), km, std::chars_format::fixed);
    // The whole text must be used up: with the fixed format "1e3" stops at the e and is refused.
    // Writing !(km > 0) instead of km <= 0 also catches "nan", which from_chars accepts and for
    // which every ordering comparison is false.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(km > 0) ||
        km > 20040)
        return {std::nullopt,
                "must be a distance in km above 0 and at most 20040 (half the "
                "Earth's circumference), not " +
                    quotedValue(text)};
    return {km, {}};
}

Checked<int> checkLimit(std::string_view text) {
    const std::optional<int> n = plainWholeNumber(text);
    if (!n || *n < 1)
        return {std::nullopt, "must be a number of 1 or more, not " + quotedValue(text)};
    return {n, {}};
}

Checked<MarkLevel> checkMark(std::string_view text) {
    const std::string bad = quotedValue(text) + " is not a height such as 3, -0.5, 3ft or 0.9m";
    MarkLevel mark;
    std::string_view number = text;
    // The suffix is cut off only when something stands before it, so "ft" or "m" alone fails as a
    // number. Without a suffix mark.unit isn't touched, and checkReportCombination compares units
    // only when the mark has one.
    if (number.size() > 2 && number.substr(number.size() - 2) == "ft") {
        mark.unit = PredictUnits::FEET;
        number.remove_suffix(2);
    } else if (number.size() > 1 && number.back() == 'm') {
        mark.unit = PredictUnits::METRES;
        number.remove_suffix(1);
    }
    // from_chars takes no leading plus, no blanks and no hexadecimal: a plain decimal number.
    const char* first = number.data();
    const char* last = number.data() + number.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, mark.value, std::chars_format::fixed);
    // first == last catches a lone "+". isfinite is needed beside the limit because a NaN compares
    // false with 1000 and would slip through.
    if (first == last || error != std::errc() || end != last || !std::isfinite(mark.value) ||
        std::fabs(mark.value) > 1000.0)
        return {std::nullopt, bad};
    return {mark, {}};
}

std::string checkStationCombination(const StationChoice& s) {
    // Counts the ways used, not the options: --subregion and --station make one way together, and
    // so do a single id and a list of ids. Half a pair therefore still counts as one and gets the
    // more exact message below.
    const int ways = (!s.subregionCode.empty() || !s.stationSpec.empty()) +
                     (!s.stationId.empty() || !s.stationIds.empty()) + !s.name.empty() +
                     s.near.has_value();
    if (ways != 1)
        return "name the station one way: --station-id ID, --name TEXT, --near LAT,LON, or "
               "--subregion CODE with --station ID|LIST|all";
    if (s.subregionCode.empty() != s.stationSpec.empty())
        return s.subregionCode.empty() ? "--station needs --subregion CODE"
                                       : "--subregion needs --station ID|LIST|all";
    // Both halves of the pair are known to be present by now, so the advice to give --station all
    // fits.
    if (s.subregionCode == "all" && s.stationSpec != "all")
        return "--subregion all is the whole catalogue: give --station all";
    if (s.withinKm && !s.near) return "--within goes with --near LAT,LON";
    if (!s.country.empty() && s.name.empty()) return "--country goes with --name TEXT";
    return {};
}

std::string checkReportCombination(const ReportRequest& r, bool timeGiven) {
    const ForecastRequest& o = r.forecast;
    if (o.days && o.end) return "give --days or --end, not both";
    if (o.hours && (o.days || o.end)) return "give --hours, --days or --end, not more than one";
    if (r.format == OutputFormat::TABLE) {
        // A scale that wasn't asked for is no conflict, whatever o.time holds; hence timeGiven.
        if (timeGiven && o.time != TimeScale::STANDARD)
            return "--format table is the printout's listing, in standard time: leave out --time "
                   "or give --time standard";
        if (o.levelsStepMinutes) return "--levels has no table form; use text, csv or json";
        if (o.sun || o.moon || o.mark)
            return "--sun, --moon and --mark have no table form; use text, csv, json or ics";
    }
    // An empty datum is the chart datum, so an explicit --datum chart passes here.
    if (!o.datum.empty() && (r.format == OutputFormat::TABLE || r.graph))
        return "--format table and --graph give heights above the chart datum, as the printout "
               "and the graph screen do: leave out --datum, or give --datum chart";
    // A mark in the other unit than the one asked for would be a silent conversion: more
    // likely a slip than a wish. With the place's unit, the mark's own says what it is.
    const std::optional<PredictUnits> asked =
        o.units == UnitsChoice::FEET     ? std::optional(PredictUnits::FEET)
        : o.units == UnitsChoice::METRES ? std::optional(PredictUnits::METRES)
                                         : std::nullopt;
    // "3ft" with --units m is refused; a plain "3" passes with either unit, and so does "3ft" when
    // units are auto.
    if (o.mark && o.mark->unit && asked && *o.mark->unit != *asked)
        return std::string("--mark is in ") + unitName(*o.mark->unit) + " but heights are in " +
               unitName(*asked) + "; give --units " + unitName(*o.mark->unit) + " or the mark in " +
               unitName(*asked);
    if (r.format == OutputFormat::ICS && o.levelsStepMinutes)
        return "--levels has no calendar form; use text, csv or json";
    // Unlike the table, the PDF takes --sun and --moon; only levels and a mark are refused.
    if (r.format == OutputFormat::PDF) {
        if (o.levelsStepMinutes) return "--levels has no tables form; use text, csv or json";
        if (o.mark) return "--mark has no tables form; use text, csv, json or ics";
    }
    return {};
}

}  // namespace tw
