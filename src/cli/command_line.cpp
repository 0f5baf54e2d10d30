#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

#include "cli/exit_status.h"
#include "common/safe_text.h"
#include "common/suggestion.h"

namespace tw {

namespace {

const char* const PROGRAM_USAGE =
    "Usage: tidewatch [--data DIR] [--keys FILE [--snapshot PNG]]\n"
    "       tidewatch [--data DIR] predict STATION [PERIOD] [OUTPUT]\n"
    "       tidewatch [--data DIR] now STATION [--at TIME] [--sun] [--moon]\n"
    "       tidewatch [--data DIR] currents STATION [PERIOD] [OUTPUT]\n"
    "       tidewatch [--data DIR] stations [--subregion CODE] [--search TEXT] [--country CC]\n"
    "                                       [--near LAT,LON]\n"
    "       tidewatch [--data DIR] regions [--format text|csv|json]\n"
    "       tidewatch [--data DIR] serve [--listen ADDRESS:PORT] [--threads N] [--cors ORIGIN]\n"
    "       tidewatch help [predict|now|currents|stations|regions|serve] | COMMAND --help | "
    "--version\n";

const char* const PROGRAM_FOOTER =
    "\nWithout a command the interactive program starts; it shows standard time and reads\n"
    "positions as degrees.minutes, as its screens always have.\n"
    "Data: --data DIR, else $TIDEWATCH_DATA, else the data beside the program.\n"
    "Exit status: 0 done, 1 a file or the output could not be written, 2 bad usage or data.\n";

const char* const PREDICT_DESCRIPTION =
    "Every high and low water of a period at one or more stations, or with --levels the\n"
    "water level every STEP. Times in csv and json are ISO 8601 with their UTC offset.";

const char* const PREDICT_FOOTER =
    "\nName the station one way: --station-id, --name, --near, or --subregion with --station.\n"
    "A name is matched word by word, in any order, over each station's name, aliases, the\n"
    "places whose gauge it is, its cities, locality and region (St is Saint, Pt Point, ...);\n"
    "the one station that alone matches best is taken, and the others it matched are named.\n"
    "Times are period-independent: every period is computed a calendar month at a time, so an\n"
    "event has the same time and height whatever the start and length asked.\n"
    "Levels: at a reference station the harmonic sum at each instant; a subordinate station's\n"
    "file holds only corrections of the highs and lows, so there the levels follow the curve\n"
    "the graph draws between them (the output says which).\n"
    "--sun and --moon add the sun's and moon's rises and sets and the moon's phases at the\n"
    "station's position; --mark adds the times the water passes a level, found on the curve\n"
    "--levels gives. All of them join the list in time order, the levels of --levels too.\n"
    "Heights are in the unit of the place (feet at US stations, metres elsewhere) above its\n"
    "chart datum, unless --units and --datum say otherwise; every output names both.\n"
    "--format table is the printout's listing (standard time, at most 31 days); --graph draws\n"
    "the period's first three days in standard time, as the graph screen does.\n"
    "--chart draws the period asked (hours up to 31 days) in its time scale, units and datum,\n"
    "every high and low labelled, with --sun the nights, --moon the phases, --mark the level.\n"
    "--format pdf prints tide tables (up to 366 days): the station's sheet, then a page a\n"
    "month with each day's highs and lows, sunrise, sunset and the moon's phases.\n"
    "\nExamples:\n"
    "  tidewatch predict --near 37.81,-122.47 --days 7\n"
    "  tidewatch predict --name \"key west\" --start 2027-01-01 --days 365 --format csv\n"
    "  tidewatch predict --name \"plymouth, gb\" --days 7\n"
    "  tidewatch predict --station-id noaa/9414290 --days 30 --format ics > tides.ics\n"
    "  tidewatch predict --name \"golden gate\" --levels 10m --format csv --units m\n"
    "  tidewatch predict --name \"golden gate\" --days 7 --sun --moon --mark 3\n"
    "  tidewatch predict --station-id ticon/devonport-dev-gbr-bodc --datum MSL\n"
    "  tidewatch predict --subregion 44 --station 170 --start 2027-07-15 --format table\n"
    "  tidewatch predict --name \"golden gate\" --days 3 --sun --moon --chart tides.png\n"
    "  tidewatch predict --name \"golden gate\" --days 365 --format pdf > tables.pdf\n"
    "\nExit status: 0 done, 1 a file or the output could not be written, 2 bad usage or data.\n";

const char* const NOW_DESCRIPTION =
    "The tide at a moment, now unless --at names another: the water level, rising or\n"
    "falling and how fast, the previous and next high and low water and the time to the\n"
    "next turn; with --sun and --moon their next rises, sets and phase.";

const char* const NOW_FOOTER =
    "\nName the station one way: --station-id, --name, --near, or --subregion with --station.\n"
    "The level is the one --levels gives at that minute: the harmonic sum at a reference\n"
    "station, the curve between the highs and lows at a subordinate one; a station with\n"
    "unknown differences gives its highs and lows only.\n"
    "At a current station (its --station-id, or --currents with --name or --near): the speed\n"
    "and direction now, flooding or ebbing, the next slack and the next maximum, in kn, cm/s\n"
    "or m/s.\n"
    "\nExamples:\n"
    "  tidewatch now --name \"golden gate\"\n"
    "  tidewatch now --near 37.81,-122.47 --format json\n"
    "  tidewatch now --station-id noaa/9414290 --at 2027-07-15T12:00 --sun --moon\n"
    "  tidewatch now --currents --near 37.82,-122.47\n"
    "\nExit status: 0 done, 1 the output could not be written, 2 bad usage or data.\n";

const char* const CURRENTS_DESCRIPTION =
    "The slack waters and the maximum flood and ebb of a period at a current station, or with\n"
    "--speeds the speed every STEP. Speeds are along the flood axis: flood positive, ebb\n"
    "negative; directions are degrees true.";

const char* const CURRENTS_FOOTER =
    "\nName the station one way: --station-id, --name, --near, or --all for every one.\n"
    "Periods are computed half a month at a time, so an event has the same time and speed\n"
    "whatever the start and length asked. A reference station's speeds are the harmonic sum of\n"
    "its constants; a subordinate station's events are its reference's moved by its time\n"
    "differences and scaled by its speed ratios, and with --speeds its speed follows a\n"
    "half-cosine curve between them (the output says which).\n"
    "\nExamples:\n"
    "  tidewatch currents --name \"raccoon strait\" --days 3\n"
    "  tidewatch currents --near 40.78,-73.94 --start 2027-07-15 --format csv\n"
    "  tidewatch currents --station-id noaa/SFB1202 --speeds 30m --units m/s\n"
    "  tidewatch currents --all --start 2027-01-01 --days 366 --format csv > currents.csv\n"
    "\nExit status: 0 done, 1 a file or the output could not be written, 2 bad usage or data.\n";

const char* const REGIONS_FOOTER =
    "\nThe codes are what --subregion takes (a subregion's name works too); the countries\n"
    "of each subregion's stations follow, most stations first.\n"
    "\nExamples:\n"
    "  tidewatch regions\n"
    "  tidewatch regions --format csv\n"
    "\nExit status: 0 done, 1 the output could not be written, 2 bad usage or data.\n";

const char* const SERVE_DESCRIPTION =
    "Tides over HTTP from memory: the catalogue is read once and every request runs\n"
    "through the same predictions as the commands. A web page at /, the API under\n"
    "/api/v1/, calendars to subscribe to at /calendar/ID.ics and NOAA's datagetter\n"
    "shape at /api/prod/datagetter.";

const char* const SERVE_FOOTER =
    "\nEndpoints (GET and HEAD):\n"
    "  /                              the web page (/?station=ID, /?q=NAME)\n"
    "  /api/v1/stations?q=&near=&within=&limit=     the station list, json\n"
    "  /api/v1/stations/ID            one station with its sheet\n"
    "  /api/v1/predictions?station=ID[,ID...]&start=&days=&format=json|csv|ics\n"
    "  /api/v1/now?station=ID&at=     the tide now\n"
    "  /calendar/ID.ics?days=N        a calendar from a week back to N days ahead\n"
    "  /api/prod/datagetter?product=predictions&station=9414290&...   NOAA's shape\n"
    "  /healthz, /metrics             health and Prometheus metrics\n"
    "It listens on loopback unless --listen names another address; put it behind a\n"
    "reverse proxy for TLS. SIGTERM or SIGINT: no new connections, the answers under\n"
    "way finish (5 s at most), exit status 0.\n"
    "\nExamples:\n"
    "  tidewatch serve\n"
    "  tidewatch serve --listen 0.0.0.0:8080 --threads 4\n"
    "  tidewatch serve --listen 127.0.0.1:0      (the system picks the port)\n"
    "\nExit status: 0 stopped by a signal, 1 the server could not start, 2 bad usage or data.\n";

const char* const STATIONS_DESCRIPTION =
    "The station catalogue: subregion code, slot, name, reference station, position and\n"
    "country of each station, to choose the one that `predict` takes; with --search, the\n"
    "best matches first and what of each matched.";

const char* const STATIONS_FOOTER =
    "\n--currents lists the current stations instead (no subregions): id, name, kind,\n"
    "reference station and position, with their flood and ebb directions in csv and json.\n"
    "\nExamples:\n"
    "  tidewatch stations --search \"golden gate\"\n"
    "  tidewatch stations --currents --near 37.82,-122.47 --limit 5\n"
    "  tidewatch stations --search \"plymouth, gb\"\n"
    "  tidewatch stations --near 24.55,-81.80 --limit 5\n"
    "  tidewatch stations --subregion 44 --format csv\n"
    "\nExit status: 0 done, 1 the output could not be written, 2 bad usage or data.\n";

const char* const UNITS_HELP =
    "auto (default): ft at US stations, m\n"
    "elsewhere; ft; m";
const char* const DATUM_HELP =
    "heights above a datum the station lists\n"
    "(MSL, MLLW, LAT, NAVD88, ...); chart\n"
    "(default): its chart datum";

// Usage first, then what the command does.
class UsageFormatter : public CLI::Formatter {
  public:
    std::string make_description(const CLI::App*) const override { return {}; }
    std::string make_usage(const CLI::App* app, std::string) const override {
        const std::string& name = app->get_name();
        if (name == "predict")
            return "Usage: tidewatch predict STATION [PERIOD] [OUTPUT] [--data DIR]\n\n" +
                   std::string(PREDICT_DESCRIPTION) + "\n";
        if (name == "now")
            return "Usage: tidewatch now STATION [--at TIME] [--sun] [--moon] [--time SCALE]\n"
                   "                     [--units auto|ft|m|kn|cm/s|m/s] [--datum NAME]\n"
                   "                     [--format text|csv|json] [--currents] [--data DIR]\n\n" +
                   std::string(NOW_DESCRIPTION) + "\n";
        if (name == "currents")
            return "Usage: tidewatch currents STATION [PERIOD] [OUTPUT] [--data DIR]\n\n" +
                   std::string(CURRENTS_DESCRIPTION) + "\n";
        if (name == "serve")
            return "Usage: tidewatch serve [--listen ADDRESS:PORT] [--threads N] [--cors ORIGIN]\n"
                   "                       [--connections N] [--timeout SECONDS] [--max-answer "
                   "MIB]\n"
                   "                       [--data DIR]\n\n" +
                   std::string(SERVE_DESCRIPTION) + "\n";
        if (name == "stations")
            return "Usage: tidewatch stations [--subregion CODE] [--search TEXT] [--country CC]\n"
                   "                          [--near LAT,LON] [--limit N] [--format "
                   "text|csv|json]\n"
                   "                          [--data DIR]\n"
                   "       tidewatch stations --currents [--search TEXT] [--near LAT,LON] "
                   "...\n\n" +
                   std::string(STATIONS_DESCRIPTION) + "\n";
        return std::string(PROGRAM_USAGE) + "\n" + app->get_description() + "\n";
    }
};

template <typename T>
using CheckFn = std::function<Checked<T>(std::string_view)>;

// A CLI11 transform from a check of a text: the value becomes the checked text (a subregion's
// code for its name).
CLI::Validator checkedText(CheckFn<std::string> fn, const std::string& name) {
    return CLI::Validator(
        [fn](std::string& value) {
            const Checked<std::string> c = fn(value);
            if (!c.value) return c.error;
            value = *c.value;
            return std::string();
        },
        "", name);
}

// A CLI11 check from one of ours: the error line, or empty when the value is good.
template <typename T>
CLI::Validator check(CheckFn<T> fn, const std::string& name) {
    return CLI::Validator(
        [fn](std::string& value) {
            const Checked<T> c = fn(value);
            return c.value ? std::string() : c.error;
        },
        "", name);
}

// An option checked as CLI11 reads it, its value handed to `use` when it is given.
template <typename T>
CLI::Option* addChecked(CLI::App& app, const std::string& name, const std::string& help,
                        const std::string& typeName, CheckFn<T> fn, const std::string& checkName,
                        std::function<void(T)> use) {
    return app
        .add_option_function<std::string>(
            name, [fn, use](const std::string& text) { use(*fn(text).value); }, help)
        ->type_name(typeName)
        ->check(check<T>(fn, checkName));
}

Checked<OutputFormat> checkPredictFormat(std::string_view text) {
    return checkFormat(text, false);
}

Checked<OutputFormat> checkStationsFormat(std::string_view text) {
    return checkFormat(text, true);
}

void addStationChoiceOptions(CLI::App& p, StationChoice& c) {
    const std::string station = "Station (one way)";
    p.add_option("--station-id", c.stationId, "database id: noaa/9414290, or bare 9414290")
        ->type_name("ID")
        ->group(station);
    p.add_option("--name", c.name,
                 "name, alias or place: words in any order,\n"
                 "any case, accents optional; \"NAME, CC\"\n"
                 "for one in that country")
        ->type_name("TEXT")
        ->group(station);
    p.add_option("--country", c.country, "with --name: only stations in this country")
        ->type_name("CC|NAME")
        ->group(station);
    addChecked<GeoPosition>(p, "--near", "nearest station: 37.81,-122.47 or 37.81N,122.47W",
                            "LAT,LON", checkPosition, "POSITION",
                            [&c](GeoPosition v) { c.near = v; })
        ->group(station);
    p.add_option("--subregion", c.subregionCode,
                 "subregion code such as 44 or its name, with\n"
                 "--station; all, with --station all: every station")
        ->type_name("CODE|all")
        ->transform(checkedText(checkPredictSubregionCode, "CODE"))
        ->group(station);
    p.add_option("--station", c.stationSpec, "slot in the subregion's list, 1,4,7 or all")
        ->type_name("ID|a,b,c|all")
        ->group(station);
    addChecked<double>(p, "--within", "with --near: the station at most KM away", "KM", checkWithin,
                       "KM", [&c](double v) { c.withinKm = v; })
        ->group(station);
}

// What the station options cannot say alone; an error line, or empty.
std::string completeStationChoice(const CLI::App& p, StationChoice& c) {
    if (p.count("--station") && c.stationSpec.empty())
        return "--station needs a slot, a list of slots such as 1,4,7, or all";
    // Given but empty is still a way of naming the station, so that the error speaks of it.
    if (p.count("--station-id") && c.stationId.empty()) c.stationId = " ";
    if (p.count("--name") && c.name.empty()) c.name = " ";
    if (p.count("--country") && c.country.empty()) c.country = " ";
    return {};
}

void addNowOptions(CLI::App& p, NowOptions& o) {
    addStationChoiceOptions(p, o.station);
    addChecked<TimeChoice>(p, "--at",
                           "the moment (default: now): YYYY-MM-DDTHH:MM\n"
                           "(the station's time unless Z or +HH:MM\n"
                           "follows), or a date for its first minute",
                           "TIME", checkTime, "TIME", [&o](TimeChoice v) { o.at = v; });
    addChecked<TimeScale>(p, "--time", "default local; standard; utc", "local|standard|utc",
                          checkTimeScale, "SCALE", [&o](TimeScale v) { o.time = v; });
    addChecked<NowUnits>(p, "--units",
                         "auto (default): ft at US stations, m\n"
                         "elsewhere; ft; m; at a current station\n"
                         "kn (default), cm/s or m/s",
                         "auto|ft|m|kn|cm/s|m/s", checkNowUnits, "UNITS", [&o](NowUnits v) {
                             if (v.height) o.units = *v.height;
                             o.speedUnits = v.speed;
                             // auto fits a current station too: its default, knots
                             o.unitsGiven = v.height != UnitsChoice::AUTO;
                         });
    addChecked<std::string>(p, "--datum", DATUM_HELP, "NAME", checkDatum, "NAME",
                            [&o](const std::string& v) { o.datum = v; });
    p.add_flag("--currents", o.currents,
               "a current station: --name and --near choose\n"
               "among the current stations");
    p.add_flag("--sun", o.sun, "add the next sunrise and sunset");
    p.add_flag("--moon", o.moon, "add the next moonrise, moonset and phase");
    addChecked<OutputFormat>(p, "--format", "default text", "text|csv|json", checkStationsFormat,
                             "FORMAT", [&o](OutputFormat v) { o.format = v; });
}

// The period of predict and currents; timeGiven, where given, says that --time was.
void addPeriodOptions(CLI::App& p, RequestPeriod& o, bool* timeGiven = nullptr) {
    const std::string period = "Period";
    addChecked<TimeChoice>(p, "--start",
                           "YYYY-MM-DD, YYYY-MM-DDTHH:MM (the station's\n"
                           "time unless Z or +HH:MM follows), now,\n"
                           "today, tomorrow, yesterday (default: today)",
                           "TIME", checkTime, "TIME", [&o](TimeChoice v) { o.start = v; })
        ->group(period);
    addChecked<int>(p, "--days", "number of days, 1 to 366 (default: 1)", "N", checkDays, "N",
                    [&o](int v) { o.days = v; })
        ->group(period);
    addChecked<int>(p, "--hours", "number of hours, 1 to 8784, instead of --days", "N", checkHours,
                    "N", [&o](int v) { o.hours = v; })
        ->group(period);
    addChecked<TimeChoice>(p, "--end",
                           "instead of --days: the last day (YYYY-MM-DD),\n"
                           "or the first instant after (YYYY-MM-DDTHH:MM)",
                           "TIME", checkTime, "TIME", [&o](TimeChoice v) { o.end = v; })
        ->group(period);
    addChecked<TimeScale>(p, "--time",
                          "default local: clock time with daylight\n"
                          "saving; standard: the station's standard\n"
                          "time; utc",
                          "local|standard|utc", checkTimeScale, "SCALE",
                          [&o, timeGiven](TimeScale v) {
                              o.time = v;
                              if (timeGiven) *timeGiven = true;
                          })
        ->group(period);
}

void addPredictOptions(CLI::App& p, PredictOptions& o) {
    addStationChoiceOptions(p, o.station);

    addPeriodOptions(p, o, &o.timeGiven);

    const std::string output = "Output";
    addChecked<UnitsChoice>(p, "--units", UNITS_HELP, "auto|ft|m", checkUnits, "UNITS",
                            [&o](UnitsChoice v) { o.units = v; })
        ->group(output);
    addChecked<std::string>(p, "--datum", DATUM_HELP, "NAME", checkDatum, "NAME",
                            [&o](const std::string& v) { o.datum = v; })
        ->group(output);
    addChecked<int>(p, "--levels",
                    "the water level every STEP (10m, 15m,\n"
                    "1h) instead of the highs and lows",
                    "STEP", checkLevelsStep, "STEP", [&o](int v) { o.levelsStepMinutes = v; })
        ->group(output);
    p.add_flag("--sun", o.sun, "add sunrise and sunset")->group(output);
    p.add_flag("--moon", o.moon,
               "add moonrise, moonset and the phases:\n"
               "new moon, first quarter, full moon and\n"
               "last quarter")
        ->group(output);
    addChecked<MarkLevel>(p, "--mark",
                          "add when the water rises and falls\n"
                          "through LEVEL, above --datum in the\n"
                          "heights' unit (3, -0.5, 0.9m)",
                          "LEVEL", checkMark, "LEVEL", [&o](MarkLevel v) { o.mark = v; })
        ->group(output);
    addChecked<OutputFormat>(p, "--format",
                             "default text; table: the printout's\n"
                             "listing; ics: a calendar; pdf: printed\n"
                             "tide tables, a page a month",
                             "text|csv|json|table|ics|pdf", checkPredictFormat, "FORMAT",
                             [&o](OutputFormat v) { o.format = v; })
        ->group(output);
    p.add_option("--graph", o.graphPath,
                 "also the graph of the first three days;\n"
                 "- writes only the picture, to stdout")
        ->type_name("FILE.png|-")
        ->check(check<std::string>(checkGraphPath, "PNG"))
        ->group(output);
    addChecked<PaperSize>(p, "--paper", "with --format pdf: a4 (default) or letter", "a4|letter",
                          checkPaper, "PAPER", [&o](PaperSize v) { o.paper = v; })
        ->group(output);
    p.add_option("--chart", o.chartPath,
                 "also the chart of the period (up to 31\n"
                 "days) as PNG, SVG or PDF by the name;\n"
                 "- writes only the picture, to stdout")
        ->type_name("FILE|-")
        ->check(check<std::string>(checkChartPath, "CHART"))
        ->group(output);
    addChecked<PictureFormat>(p, "--chart-format", "with --chart -: png, svg or pdf", "png|svg|pdf",
                              checkPictureFormat, "FORMAT",
                              [&o](PictureFormat v) { o.chartFormat = v; })
        ->group(output);
    addChecked<ChartSize>(p, "--chart-size",
                          "the chart's size in pixels (default\n"
                          "1200x500; SVG and PDF in proportion)",
                          "WxH", checkChartSize, "SIZE", [&o](ChartSize v) { o.chartSize = v; })
        ->group(output);
    addChecked<int>(p, "--jobs",
                    "stations predicted at once (default: one a\n"
                    "core, at most two a core); 1 predicts\n"
                    "them one after another",
                    "N", checkJobs, "N", [&o](int v) { o.jobs = v; })
        ->group(output);
}

void addCurrentsOptions(CLI::App& p, CurrentsOptions& o, bool& all) {
    const std::string station = "Station (one way)";
    p.add_option("--station-id", o.station.stationId, "database id: noaa/SFB1202, or bare SFB1202")
        ->type_name("ID")
        ->group(station);
    p.add_option("--name", o.station.name, "name or part of it; any case, accents optional")
        ->type_name("TEXT")
        ->group(station);
    addChecked<GeoPosition>(p, "--near", "nearest station: 37.82,-122.47 or 37.82N,122.47W",
                            "LAT,LON", checkPosition, "POSITION",
                            [&o](GeoPosition v) { o.station.near = v; })
        ->group(station);
    addChecked<double>(p, "--within", "with --near: the station at most KM away", "KM", checkWithin,
                       "KM", [&o](double v) { o.station.withinKm = v; })
        ->group(station);
    p.add_flag("--all", all, "every current station")->group(station);

    addPeriodOptions(p, o);

    const std::string output = "Output";
    addChecked<SpeedUnit>(p, "--units", "knots, cm/s or m/s (default: kn)", "kn|cm/s|m/s",
                          checkSpeedUnits, "UNITS", [&o](SpeedUnit v) { o.units = v; })
        ->group(output);
    addChecked<int>(p, "--speeds",
                    "the speed every STEP (10m, 30m, 1h)\n"
                    "instead of the slacks and maxima",
                    "STEP", checkLevelsStep, "STEP", [&o](int v) { o.speedsStepMinutes = v; })
        ->group(output);
    p.add_flag("--sun", o.sun, "add sunrise and sunset")->group(output);
    p.add_flag("--moon", o.moon, "add moonrise, moonset and the phases")->group(output);
    addChecked<OutputFormat>(p, "--format", "default text; ics: a calendar", "text|csv|json|ics",
                             checkCurrentsFormat, "FORMAT", [&o](OutputFormat v) { o.format = v; })
        ->group(output);
    addChecked<int>(p, "--jobs",
                    "stations predicted at once (default: one a\n"
                    "core, at most two a core)",
                    "N", checkJobs, "N", [&o](int v) { o.jobs = v; })
        ->group(output);
}

// What the options cannot say alone, once they are all read; an error line, or empty.
std::string completePredictOptions(const CLI::App& p, PredictOptions& o) {
    if (std::string error = completeStationChoice(p, o.station); !error.empty()) return error;
    // The printout's listing is in standard time.
    if (o.format == OutputFormat::TABLE && !o.timeGiven) o.time = TimeScale::STANDARD;
    return {};
}

void addStationsOptions(CLI::App& s, StationsOptions& o) {
    s.add_option("--subregion", o.subregionCode, "only this subregion, such as 44 or its name")
        ->type_name("CODE")
        ->transform(checkedText(checkSubregionCode, "CODE"));
    s.add_option("--search", o.search,
                 "names, aliases and places with the words\n"
                 "of TEXT, best first; or reference TEXT")
        ->type_name("TEXT");
    s.add_option("--country", o.country, "only stations in this country: GB or its name")
        ->type_name("CC|NAME");
    addChecked<GeoPosition>(s, "--near", "nearest first, with their distances", "LAT,LON",
                            checkPosition, "POSITION", [&o](GeoPosition v) { o.near = v; });
    addChecked<double>(s, "--within", "with --near: only those at most KM away", "KM", checkWithin,
                       "KM", [&o](double v) { o.withinKm = v; });
    addChecked<int>(s, "--limit", "at most N stations (with --near: 10)", "N", checkLimit, "N",
                    [&o](int v) { o.limit = v; });
    addChecked<OutputFormat>(s, "--format", "default text", "text|csv|json", checkStationsFormat,
                             "FORMAT", [&o](OutputFormat v) { o.format = v; });
    s.add_flag("--currents", o.currents, "the current stations instead of the tide stations");
}

void addServeOptions(CLI::App& s, ServeOptions& o) {
    addChecked<ListenAddress>(s, "--listen",
                              "address and port (default 127.0.0.1:8080,\n"
                              "loopback; port 0: one the system picks)",
                              "ADDRESS:PORT", checkListenAddress, "ADDRESS",
                              [&o](ListenAddress v) { o.listen = v; });
    addChecked<int>(s, "--threads", "threads answering (default: one a core)", "N",
                    checkServeThreads, "N", [&o](int v) { o.threads = v; });
    addChecked<std::string>(s, "--cors",
                            "let pages of ORIGIN read the answers\n"
                            "(https://example.org, or * for any)",
                            "ORIGIN", checkCorsOrigin, "ORIGIN",
                            [&o](std::string v) { o.corsOrigin = v; });
    addChecked<int>(s, "--connections",
                    "connections answered at once (default 256);\n"
                    "past them a request gets 503",
                    "N", checkConnectionLimit, "N",
                    [&o](int v) { o.connectionLimit = static_cast<size_t>(v); });
    addChecked<int>(s, "--timeout",
                    "close a connection idle this long\n"
                    "(default 30 seconds)",
                    "SECONDS", checkIdleTimeout, "SECONDS",
                    [&o](int v) { o.idleTimeout = std::chrono::seconds(v); });
    addChecked<int>(s, "--max-answer",
                    "the largest answer in MiB (default 128):\n"
                    "one held larger is refused with 400",
                    "MIB", checkMaxAnswer, "MIB",
                    [&o](int v) { o.maxAnswerBytes = static_cast<size_t>(v) << 20; });
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Straight from the formatter: App::help would show a chosen subcommand's help instead.
std::string helpText(const CLI::App& app, const CLI::Formatter& formatter) {
    return formatter.make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
}

// CLI11's messages in the words of the other messages, what was typed made safe to show.
// The options a command takes, as they are typed.
std::vector<std::string> optionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    if (const CLI::App* parent = app.get_parent()) {
        const std::vector<std::string> more = optionNames(*parent);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

std::string withSuggestion(const std::string& message, std::string_view typed,
                           const std::vector<std::string>& names) {
    const std::optional<std::string> close = closestName(typed, names);
    return close ? message + " (did you mean " + *close + "?)" : message;
}

// CLI11's messages in the words of the other messages; commands, when given, are what an
// unknown word may have meant.
std::string plainMessage(const CLI::ParseError& e, const CLI::App& app,
                         const std::vector<std::string>& commands) {
    std::string what = e.what();
    // Our own checks' words, their values shown safely already.
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return what;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // CLI11 lists what is left from the last argument back: the first unknown is last.
        const size_t colon = what.find(": ");
        const std::string rest = colon == std::string::npos ? what : what.substr(colon + 2);
        const std::string typed = rest.substr(rest.rfind(' ') + 1);
        const std::string message = "unknown argument " + safeText(typed);
        if (typed.starts_with("-")) {
            const size_t equals = typed.find('=');
            return withSuggestion(message, typed.substr(0, equals), optionNames(app));
        }
        return withSuggestion(message, typed, commands);
    }
    // A flag given a value it cannot take: "Could not convert: --sun = yes".
    const std::string_view conversion = "Could not convert: ";
    if (dynamic_cast<const CLI::ConversionError*>(&e) && what.starts_with(conversion)) {
        const size_t equals = what.find(" = ");
        if (equals != std::string::npos)
            return what.substr(conversion.size(), equals - conversion.size()) +
                   " takes no value, not '" + safeText(what.substr(equals + 3)) + "'";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        const std::string option = what.substr(0, what.find(':'));
        if (what.find("missing") != std::string::npos) return option + " needs a value";
        if (what.find("At Most") != std::string::npos || what.find("received") != std::string::npos)
            return option + " is given more than once";
    }
    return safeText(what);
}

ParsedCommandLine usageError(const std::string& prefix, const std::string& message,
                             const std::string& helpCommand) {
    return ParsedCommandLine{std::nullopt,
                             EXIT_BAD_USAGE,
                             {},
                             prefix + oneLine(message) + " (see " + helpCommand + ")\n"};
}

}  // namespace

std::string commandName(ProgramCommand command) {
    switch (command) {
        case ProgramCommand::PREDICT:
            return "predict";
        case ProgramCommand::NOW:
            return "now";
        case ProgramCommand::STATIONS:
            return "stations";
        case ProgramCommand::REGIONS:
            return "regions";
        case ProgramCommand::CURRENTS:
            return "currents";
        case ProgramCommand::SERVE:
            return "serve";
        case ProgramCommand::INTERACTIVE:
            break;
    }
    return "";
}

std::string messagePrefix(ProgramCommand command) {
    const std::string name = commandName(command);
    return name.empty() ? "tidewatch: " : "tidewatch " + name + ": ";
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    CLI::App app("A tide predictor for the text terminal.", "tidewatch");
    auto formatter = std::make_shared<UsageFormatter>();
    formatter->column_width(36);
    app.formatter(formatter);
    app.footer(PROGRAM_FOOTER);
    ProgramOptions o;
    std::string data, keys, snapshot, helpTopic;
    bool version = false;
    app.add_option("--data", data,
                   "data directory (default: $TIDEWATCH_DATA,\n"
                   "else the data beside the program)")
        ->type_name("DIR");
    app.add_option("--keys", keys,
                   "headless run: keys from FILE, the last\nscreen printed at the end")
        ->type_name("FILE");
    app.add_option("--snapshot", snapshot, "with --keys: the last screen also as PNG")
        ->type_name("PNG");
    app.add_flag("--version", version, "the program's version");

    struct Command {
        ProgramCommand command;
        CLI::App* app;
    };
    const auto addCommand = [&](ProgramCommand c, const char* description, const char* footer) {
        CLI::App* sub = app.add_subcommand(commandName(c), description);
        sub->footer(footer);
        sub->fallthrough();
        return Command{c, sub};
    };
    const Command commands[] = {
        addCommand(ProgramCommand::PREDICT, "high and low waters or water levels at stations",
                   PREDICT_FOOTER),
        addCommand(ProgramCommand::NOW, "the tide or the current at this moment or another",
                   NOW_FOOTER),
        addCommand(ProgramCommand::STATIONS, "the station catalogue", STATIONS_FOOTER),
        addCommand(ProgramCommand::REGIONS, "the regions and subregions with their codes",
                   REGIONS_FOOTER),
        addCommand(ProgramCommand::CURRENTS,
                   "slack water and maximum flood and ebb at current stations", CURRENTS_FOOTER),
        addCommand(ProgramCommand::SERVE, "tides, the page and calendars over HTTP", SERVE_FOOTER),
    };
    CLI::App* predict = commands[0].app;
    CLI::App* now = commands[1].app;
    CLI::App* currents = commands[4].app;
    bool allCurrents = false;
    addPredictOptions(*predict, o.predict);
    addNowOptions(*now, o.now);
    addCurrentsOptions(*currents, o.currents, allCurrents);
    addStationsOptions(*commands[2].app, o.stations);
    addChecked<OutputFormat>(*commands[3].app, "--format", "default text", "text|csv|json",
                             checkStationsFormat, "FORMAT",
                             [&o](OutputFormat v) { o.regions.format = v; });
    addServeOptions(*commands[5].app, o.serve);
    CLI::App* help = app.add_subcommand("help", "help for the program or a command");
    help->add_option("command", helpTopic, "predict, now, currents, stations, regions or serve")
        ->type_name("COMMAND");
    app.require_subcommand(0, 1);

    const auto parsedCommand = [&]() -> const Command* {
        for (const Command& c : commands)
            if (c.app->parsed()) return &c;
        return nullptr;
    };
    const auto commandOf = [&] {
        const Command* c = parsedCommand();
        return c ? c->command : ProgramCommand::INTERACTIVE;
    };
    const auto helpFor = [&](ProgramCommand c) {
        const std::string name = commandName(c);
        return name.empty() ? std::string("tidewatch --help") : "tidewatch " + name + " --help";
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const Command* c = parsedCommand();
        return ParsedCommandLine{
            std::nullopt, EXIT_OK, helpText(c ? *c->app : app, *formatter), {}};
    } catch (const CLI::ParseError& e) {
        const Command* c = parsedCommand();
        std::vector<std::string> commandNames;
        for (const Command& each : commands) commandNames.push_back(each.app->get_name());
        commandNames.push_back("help");
        const ProgramCommand command = c ? c->command : ProgramCommand::INTERACTIVE;
        return usageError(
            messagePrefix(command),
            plainMessage(e, c ? *c->app : app, c ? std::vector<std::string>() : commandNames),
            helpFor(command));
    }
    if (help->parsed()) {
        const CLI::App* shown = helpTopic.empty() ? &app : nullptr;
        for (const Command& c : commands)
            if (helpTopic == c.app->get_name()) shown = c.app;
        if (!shown)
            return usageError("tidewatch help: ", "no command " + safeText(helpTopic),
                              "tidewatch help");
        return ParsedCommandLine{std::nullopt, EXIT_OK, helpText(*shown, *formatter), {}};
    }
    if (version)
        return ParsedCommandLine{std::nullopt, EXIT_OK, "tidewatch " TIDEWATCH_VERSION "\n", {}};

    o.command = commandOf();
    if (app.count("--data")) o.dataDir = data;
    if (app.count("--keys")) o.keysFile = keys;
    if (app.count("--snapshot")) o.snapshot = snapshot;
    const std::string prefix = messagePrefix(o.command);
    if (o.snapshot && !o.keysFile)
        return usageError(prefix, "--snapshot needs --keys", helpFor(o.command));
    if (o.command != ProgramCommand::INTERACTIVE && o.keysFile)
        return usageError(prefix, "--keys is for the interactive program", helpFor(o.command));
    if (o.command == ProgramCommand::PREDICT) {
        std::string error = completePredictOptions(*predict, o.predict);
        if (error.empty()) error = checkPredictCombination(o.predict);
        if (!error.empty()) return usageError(prefix, error, helpFor(o.command));
    }
    if (o.command == ProgramCommand::STATIONS && commands[2].app->count("--country") &&
        o.stations.country.empty())
        o.stations.country = " ";
    if (o.command == ProgramCommand::STATIONS && o.stations.withinKm && !o.stations.near)
        return usageError(prefix, "--within goes with --near LAT,LON", helpFor(o.command));
    if (o.command == ProgramCommand::STATIONS && o.stations.currents &&
        !o.stations.subregionCode.empty())
        return usageError(prefix, "current stations have no subregions: leave out --subregion",
                          helpFor(o.command));
    if (o.command == ProgramCommand::CURRENTS) {
        CurrentsOptions& c = o.currents;
        if (allCurrents) c.station.subregionCode = c.station.stationSpec = "all";
        // Given but empty is still a way of naming the station, so that the error speaks of it.
        if (currents->count("--station-id") && c.station.stationId.empty())
            c.station.stationId = " ";
        if (currents->count("--name") && c.station.name.empty()) c.station.name = " ";
        if (std::string error = checkCurrentsCombination(c); !error.empty())
            return usageError(prefix, error, helpFor(o.command));
    }
    if (o.command == ProgramCommand::NOW) {
        std::string error = completeStationChoice(*now, o.now.station);
        if (error.empty())
            error = o.now.currents ? checkCurrentStationChoice(o.now.station)
                                   : checkStationCombination(o.now.station);
        if (error.empty()) error = checkNowUnitsCombination(o.now);
        if (!error.empty()) return usageError(prefix, error, helpFor(o.command));
    }
    return ParsedCommandLine{std::move(o), EXIT_OK, {}, {}};
}

}  // namespace tw
