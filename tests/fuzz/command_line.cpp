// The command line's parsing on any argument vector: nothing escapes it, and it ends in one of
// three ways. Help or the version: status 0 and text on standard output alone. A bad command
// line: status 2 and one line on standard error. Or options that every check of a single value
// and of their combination has passed.
// An input is the arguments split at NUL bytes; or, after a first byte 0x01, a command and
// options picked from the program's own with good, bad or any values, which reaches the checks
// between options far more often than bytes alone.
#include "cli/command_line.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"
#include "fuzz_promise.h"

namespace {

// Arguments past this many are cut: a longer vector reaches nothing new.
constexpr size_t MAX_ARGUMENTS = 64;

std::vector<std::string> argumentsOf(std::string_view bytes) {
    std::vector<std::string> args{"tidewatch"};
    if (bytes.empty()) return args;
    size_t from = 0;
    while (args.size() <= MAX_ARGUMENTS) {
        const size_t nul = bytes.find('\0', from);
        args.emplace_back(bytes.substr(from, nul - from));
        if (nul == std::string_view::npos) break;
        from = nul + 1;
    }
    return args;
}

enum Room : uint8_t { PROGRAM = 1, PREDICT = 2, STATIONS = 4 };

struct OptionValues {
    const char* name;
    uint8_t rooms;                    // where the option belongs
    std::vector<const char*> values;  // none: a flag
};

// Every option of the program and its commands, each with values on both sides of its checks.
const std::vector<OptionValues>& optionTable() {
    static const std::vector<OptionValues> table = {
        {"--data", PROGRAM | PREDICT | STATIONS, {"/tmp/data", ""}},
        {"--keys", PROGRAM, {"keys.txt"}},
        {"--snapshot", PROGRAM, {"last.png"}},
        {"--version", PROGRAM, {}},
        {"--help", PROGRAM | PREDICT | STATIONS, {}},
        {"--station-id", PREDICT, {"9414290", "noaa/9414290", ""}},
        {"--name", PREDICT, {"golden gate", "x", ""}},
        {"--near",
         PREDICT | STATIONS,
         {"37.81,-122.47", "37.81N,122.47W", "-33.86,151.21", "91,0"}},
        {"--subregion", PREDICT | STATIONS, {"44", "all", "99", "4"}},
        {"--station", PREDICT, {"1", "1,4,7", "all", ""}},
        {"--start", PREDICT, {"2027-07-15", "today", "tomorrow", "1900-12-31", "2027-02-29"}},
        {"--days", PREDICT, {"1", "366", "367", "0", "+1"}},
        {"--end", PREDICT, {"2027-08-01", "today", "2100-01-01"}},
        {"--time", PREDICT, {"local", "standard", "utc", "UTC"}},
        {"--units", PREDICT, {"ft", "m", "feet"}},
        {"--levels", PREDICT, {"10m", "1h", "1h30m", "24h", "0m", "1441m", "h"}},
        {"--sun", PREDICT, {}},
        {"--moon", PREDICT, {}},
        {"--mark", PREDICT, {"3", "-0.5", "3ft", "0.9m", "1000", "1001", "nan", "1e3"}},
        {"--format", PREDICT | STATIONS, {"text", "csv", "json", "table", "ics", "png"}},
        {"--graph", PREDICT, {"g.png", "-", "G.PNG", "a.png/b", "g.jpg"}},
        {"--jobs", PREDICT, {"1", "1024", "1025", "0"}},
        {"--search", STATIONS, {"key west", ""}},
        {"--limit", STATIONS, {"5", "0", "999999999", "1000000000"}},
    };
    return table;
}

// A command word, then options: mostly the command's own, each once, as "--name value" or
// "--name=value", a flag bare or with a value; now and then any option, any value.
std::vector<std::string> builtArguments(FuzzedDataProvider& in) {
    static const char* const COMMANDS[] = {"predict", "stations", "help", ""};
    std::vector<std::string> args{"tidewatch"};
    if (in.ConsumeBool()) args.emplace_back("--data=/tmp/data");
    const std::string command = in.PickValueInArray(COMMANDS);
    if (!command.empty()) args.push_back(command);
    const uint8_t room = command == "predict"    ? PREDICT
                         : command == "stations" ? STATIONS
                                                 : PROGRAM;
    const std::vector<OptionValues>& table = optionTable();
    std::vector<bool> used(table.size());
    while (args.size() < MAX_ARGUMENTS && in.remaining_bytes() > 0) {
        const size_t k = in.ConsumeIntegralInRange<size_t>(0, table.size() - 1);
        const OptionValues& o = table[k];
        const bool odd = in.ConsumeIntegralInRange(0, 15) == 0;
        if (!odd && (!(o.rooms & room) || used[k])) continue;
        used[k] = true;
        std::string value;
        const bool given = !o.values.empty() || odd;
        if (given) {
            if (!o.values.empty() && !odd)
                value = o.values[in.ConsumeIntegralInRange<size_t>(0, o.values.size() - 1)];
            else
                value = in.ConsumeRandomLengthString(24);
        }
        if (!given) {
            args.emplace_back(o.name);
        } else if (in.ConsumeBool()) {
            args.push_back(std::string(o.name) + "=" + value);
        } else {
            args.emplace_back(o.name);
            args.push_back(value);
        }
    }
    return args;
}

bool validDay(const tw::TimeChoice& d) {
    using Kind = tw::TimeChoice::Kind;
    if (d.kind != Kind::DATE && d.kind != Kind::CLOCK_TIME) return true;
    const int year = static_cast<int>(d.date.year());
    if (!d.date.ok() || year < tw::FIRST_YEAR || year > tw::LAST_YEAR) return false;
    if (d.kind == Kind::DATE) return true;
    return d.minuteOfDay >= std::chrono::minutes(0) && d.minuteOfDay < std::chrono::hours(24) &&
           (!d.offset || std::chrono::abs(*d.offset) <= std::chrono::hours(14));
}

bool validPosition(const tw::GeoPosition& p) {
    return std::fabs(p.latitude) <= 90 && std::fabs(p.longitude) <= 180;
}

// What the options promise the commands once they are given out.
void checkPredict(const tw::PredictOptions& o) {
    FUZZ_REQUIRE(tw::checkPredictCombination(o).empty());
    FUZZ_REQUIRE(validDay(o.start));
    if (o.end) FUZZ_REQUIRE(validDay(*o.end));
    if (o.days) FUZZ_REQUIRE(*o.days >= 1 && *o.days <= tw::MAX_FORECAST_DAYS);
    if (o.jobs) FUZZ_REQUIRE(*o.jobs >= 1 && *o.jobs <= tw::MAX_JOBS);
    if (o.levelsStepMinutes)
        FUZZ_REQUIRE(*o.levelsStepMinutes >= 1 && *o.levelsStepMinutes <= 1440);
    if (o.mark) FUZZ_REQUIRE(std::isfinite(o.mark->value) && std::fabs(o.mark->value) <= 1000);
    if (o.station.near) FUZZ_REQUIRE(validPosition(*o.station.near));
    if (!o.station.subregionCode.empty())
        FUZZ_REQUIRE(tw::checkPredictSubregionCode(o.station.subregionCode).value.has_value());
    if (!o.graphPath.empty()) FUZZ_REQUIRE(tw::checkGraphPath(o.graphPath).value.has_value());
    if (o.format == tw::OutputFormat::TABLE) FUZZ_REQUIRE(o.time == tw::TimeScale::STANDARD);
}

void checkStations(const tw::StationsOptions& o) {
    if (!o.subregionCode.empty())
        FUZZ_REQUIRE(tw::checkSubregionCode(o.subregionCode).value.has_value());
    if (o.near) FUZZ_REQUIRE(validPosition(*o.near));
    if (o.limit) FUZZ_REQUIRE(*o.limit >= 1);
    FUZZ_REQUIRE(o.format == tw::OutputFormat::TEXT || o.format == tw::OutputFormat::CSV ||
                 o.format == tw::OutputFormat::JSON);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0 && data[0] == 0x01) {
        FuzzedDataProvider in(data + 1, size - 1);
        args = builtArguments(in);
    } else {
        args = argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const tw::ParsedCommandLine parsed =
        tw::parseCommandLine(static_cast<int>(args.size()), argv.data());

    if (parsed.options) {
        FUZZ_REQUIRE(parsed.status == tw::EXIT_OK && parsed.out.empty() && parsed.err.empty());
        const tw::ProgramOptions& o = *parsed.options;
        if (o.snapshot) FUZZ_REQUIRE(o.keysFile.has_value());
        if (o.command != tw::ProgramCommand::INTERACTIVE) FUZZ_REQUIRE(!o.keysFile);
        if (o.command == tw::ProgramCommand::PREDICT) checkPredict(o.predict);
        if (o.command == tw::ProgramCommand::STATIONS) checkStations(o.stations);
        if (o.command == tw::ProgramCommand::NOW) {
            FUZZ_REQUIRE(tw::checkStationCombination(o.now.station).empty());
            FUZZ_REQUIRE(validDay(o.now.at));
        }
    } else if (parsed.status == tw::EXIT_OK) {
        FUZZ_REQUIRE(!parsed.out.empty() && parsed.err.empty());
    } else {
        FUZZ_REQUIRE(parsed.status == tw::EXIT_BAD_USAGE && parsed.out.empty());
        // One line, in the program's name.
        const std::string& err = parsed.err;
        FUZZ_REQUIRE(err.rfind("tidewatch", 0) == 0);
        FUZZ_REQUIRE(err.find('\n') == err.size() - 1);
        FUZZ_REQUIRE(tw::fuzz::withoutControls(err, "\n"));
    }
    return 0;
}
