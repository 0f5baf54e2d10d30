// The bundled data against the agencies' own predictions (tests/fixtures/official): the water
// levels at NOAA and Kartverket stations and at TICON gauges beside NOAA's, and the highs and
// lows of NOAA's and LINZ's tables. What is left is mostly the analyses themselves: NOAA and
// LINZ predict from constants of their own epochs (see the data import's README).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

using Minute = std::chrono::sys_time<std::chrono::minutes>;

const std::string BUNDLED = (std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data").string();

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) out.push_back(f);
    return out;
}

std::vector<std::vector<std::string>> fixtureRows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream s(readFile(std::string(TIDEWATCH_FIXTURES) + "/official/" + name));
    for (std::string line; std::getline(s, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(fields(line));
    return rows;
}

// "2026-10-10T00:00Z"
Minute utcMinute(const std::string& text) {
    const auto local = parseLocalMinute(text.substr(0, 16));
    EXPECT_TRUE(local) << text;
    return Minute(local ? local->time_since_epoch() : std::chrono::minutes(0));
}

struct Predicted {
    Minute instant;
    std::string wallClock;  // "2025-01-01T05:31", in the time the run asked for
    std::string type;
    double height = 0;
};

// The station's csv from the data: time, type and height are fifth to third from the end.
std::vector<Predicted> predictOn(const std::string& data, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--data", data, "predict", "--format", "csv"};
    args.insert(args.end(), options.begin(), options.end());
    const ChildResult r = runTidewatch(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Predicted> out;
    std::stringstream s(r.out);
    std::string line;
    std::getline(s, line);
    while (std::getline(s, line)) {
        const std::vector<std::string> f = fields(line);
        const std::optional<IsoTime> t = parseIsoTime(f[f.size() - 5]);
        if (!t) continue;
        out.push_back(Predicted{t->instant, f[f.size() - 5].substr(0, 16), f[f.size() - 4],
                                std::atof(f[f.size() - 3].c_str())});
    }
    return out;
}

// The bundled data with only the files of one reference station in REFSTA, to be changed: a
// slot's phase turned or the companion taken away, to set the data against the same data read
// another way.
class OneReferenceStation {
  public:
    explicit OneReferenceStation(const std::string& stem) : stem_(stem) {
        for (const auto& entry : std::filesystem::directory_iterator(BUNDLED)) {
            const std::filesystem::path to = dir_.path() / entry.path().filename();
            if (entry.path().filename() == "REFSTA")
                std::filesystem::create_directory(to);
            else if (entry.is_directory())
                copyTree(entry.path(), to);
            else
                std::filesystem::copy_file(entry.path(), to);
        }
        for (const char* extension : {".xhc", ".xtc"}) {
            const std::filesystem::path from =
                std::filesystem::path(BUNDLED) / "REFSTA" / (stem + extension);
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, refsta() / from.filename());
        }
    }
    std::string path() const { return dir_.path().string(); }
    // The slot's phase turned by tenths of a degree, half a circle unless told: as a source on
    // another convention would have it.
    void turnSlot(int slot, int tenths = 1800) {
        const std::filesystem::path file = refsta() / (stem_ + ".xhc");
        std::stringstream in(readFile(file));
        std::string out;
        int line = 0;
        for (std::string text; std::getline(in, text); ++line) {
            if (line == slot) {
                const size_t comma = text.find(',');
                const int phase = std::atoi(text.c_str() + comma + 1);
                text = text.substr(0, comma + 1) +
                       std::to_string(((phase + tenths) % 3600 + 3600) % 3600) + "\r";
            }
            out += text + "\n";
        }
        writeFile(file, out);
    }
    void removeCompanion() { std::filesystem::remove(refsta() / (stem_ + ".xtc")); }

  private:
    std::filesystem::path refsta() const { return dir_.path() / "REFSTA"; }
    TempDir dir_;
    std::string stem_;
};

constexpr int M1_SLOT = 32;
constexpr int M3_SLOT = 48;

// Root mean square of ours less theirs at the instants both have, in millimetres.
double levelRmsMillimetres(const std::vector<Predicted>& ours,
                           const std::map<Minute, double>& officialMetres, int& compared) {
    double sum = 0;
    compared = 0;
    for (const Predicted& p : ours) {
        const auto at = officialMetres.find(p.instant);
        if (at == officialMetres.end()) continue;
        const double d = (p.height * 0.3048 - at->second) * 1000.0;
        sum += d * d;
        ++compared;
    }
    return compared ? std::sqrt(sum / compared) : 1e9;
}

// The same about the mean difference: the shape of the curve, whatever the datums of the two
// analyses.
double levelSpreadMillimetres(const std::vector<Predicted>& ours,
                              const std::map<Minute, double>& officialMetres, int& compared) {
    std::vector<double> differences;
    for (const Predicted& p : ours) {
        const auto at = officialMetres.find(p.instant);
        if (at != officialMetres.end())
            differences.push_back((p.height * 0.3048 - at->second) * 1000.0);
    }
    compared = static_cast<int>(differences.size());
    if (differences.empty()) return 1e9;
    double mean = 0;
    for (double d : differences) mean += d / compared;
    double sum = 0;
    for (double d : differences) sum += (d - mean) * (d - mean);
    return std::sqrt(sum / compared);
}

struct EventAgreement {
    int paired = 0;
    double meanMinutes = 0;
    double rmsHeightMillimetres = 0;
};

// Each official event with our nearest of its type within three hours.
EventAgreement agreement(
    const std::vector<Predicted>& ours,
    const std::vector<std::tuple<std::string, std::string, double>>& official,  // clock, type, m
    bool onWallClock) {
    EventAgreement a;
    double minutes = 0;
    double squares = 0;
    for (const auto& [clock, type, metres] : official) {
        const Minute when = utcMinute(clock);
        const Predicted* best = nullptr;
        long bestGap = 0;
        for (const Predicted& p : ours) {
            if (p.type != type) continue;
            const Minute mine = onWallClock ? utcMinute(p.wallClock) : p.instant;
            const long gap = std::labs((mine - when).count());
            if (!best || gap < bestGap) best = &p, bestGap = gap;
        }
        if (!best || bestGap > 180) continue;
        ++a.paired;
        minutes += static_cast<double>(bestGap);
        const double dh = (best->height - metres) * 1000.0;
        squares += dh * dh;
    }
    if (a.paired) {
        a.meanMinutes = minutes / a.paired;
        a.rmsHeightMillimetres = std::sqrt(squares / a.paired);
    }
    return a;
}

std::map<Minute, double> hourlyMetres(const std::string& fixture, double perUnit) {
    std::map<Minute, double> levels;
    for (const auto& row : fixtureRows(fixture))
        if (row[0] != "time_utc") levels[utcMinute(row[0])] = std::atof(row[1].c_str()) * perUnit;
    return levels;
}

// NOAA's curve at Santa Barbara and La Jolla. NOAA's phases are Schureman's, as the program's:
// the files meet it closer than with M3 (3 mm at both) turned as the predictor reads it. Both
// curves are in the months where the program's own rule for Q would turn M1 half a circle; the
// command line puts Q in P's quadrant.
TEST(OfficialTables, NoaaWaterLevelsAtSantaBarbaraAndLaJolla) {
    const struct {
        const char* id;
        const char* stem;
        const char* fixture;
        double perUnit;
        const char* start;
        const char* days;
        int hours;
    } cases[] = {
        {"noaa/9411340", "9411340", "noaa-9411340-2026-10-10-hourly.csv", 0.3048, "2026-10-10", "4",
         85},
        {"noaa/9410230", "9410230", "noaa-9410230-2026-10-06-hourly.csv", 1.0, "2026-10-06", "10",
         211},
    };
    for (const auto& c : cases) {
        const std::map<Minute, double> official = hourlyMetres(c.fixture, c.perUnit);
        const std::vector<std::string> options = {"--station-id", c.id,   "--start",  c.start,
                                                  "--days",       c.days, "--levels", "1h",
                                                  "--time",       "utc",  "--units",  "ft"};
        OneReferenceStation turned(c.stem);
        turned.turnSlot(M3_SLOT);
        int compared = 0;
        const double rms = levelRmsMillimetres(predictOn(BUNDLED, options), official, compared);
        EXPECT_EQ(compared, c.hours) << c.id;
        int alsoCompared = 0;
        const double turnedRms =
            levelRmsMillimetres(predictOn(turned.path(), options), official, alsoCompared);
        EXPECT_LT(rms, turnedRms) << c.id;
        EXPECT_LT(rms, 8.0) << c.id;
    }
}

// TICON-4's M1 stands about 105 degrees behind NOAA's on Schureman's argument, which the files
// carry: read as it stands it ran far from NOAA's curve beside TICON's Nawiliwili gauge and at
// Keehi, 3 km from NOAA's Honolulu gauge (M1 0.6 and 1.2 cm). TICON's low-water datums are not
// NOAA's, so the curves are held about their mean difference.
TEST(OfficialTables, TiconWaterLevelsBesideNoaaGauges) {
    const struct {
        const char* id;
        const char* stem;
        const char* fixture;
        double boundMillimetres;
    } cases[] = {
        {"ticon/nawiliwili-058-usa-uhslc_fd", "TI1424", "noaa-1611400-2026-10-06-hourly.csv", 7.0},
        {"ticon/keehi-424-usa-uhslc_fd", "TI1041", "noaa-1612340-2026-10-06-hourly.csv", 21.0},
    };
    const int convention = 1050;  // TICON's M1 offset, tenths of a degree
    for (const auto& c : cases) {
        const std::map<Minute, double> official = hourlyMetres(c.fixture, 1.0);
        const std::vector<std::string> options = {"--station-id", c.id,  "--start",  "2026-10-06",
                                                  "--days",       "10",  "--levels", "1h",
                                                  "--time",       "utc", "--units",  "ft"};
        int compared = 0;
        const double spread =
            levelSpreadMillimetres(predictOn(BUNDLED, options), official, compared);
        EXPECT_EQ(compared, 211) << c.id;
        EXPECT_LT(spread, c.boundMillimetres) << c.id;
        OneReferenceStation asPublished(c.stem);
        asPublished.turnSlot(M1_SLOT, -convention);
        EXPECT_LT(spread + 1.0, levelSpreadMillimetres(predictOn(asPublished.path(), options),
                                                       official, compared))
            << c.id;
    }
}

// Outside those months NOAA's constants in the files meet NOAA's table to its own precision.
TEST(OfficialTables, NoaaHighsAndLowsAtFridayHarbor) {
    std::vector<std::tuple<std::string, std::string, double>> official;
    for (const auto& row : fixtureRows("noaa-9449880-2026-07-15-hilo.csv"))
        if (row[0] != "time_utc") official.emplace_back(row[0], row[1], std::atof(row[2].c_str()));
    const EventAgreement a =
        agreement(predictOn(BUNDLED, {"--station-id", "noaa/9449880", "--start", "2026-07-14",
                                      "--days", "5", "--time", "utc", "--units", "m"}),
                  official, false);
    EXPECT_EQ(a.paired, 12);
    EXPECT_LT(a.meanMinutes, 2.0);
    EXPECT_LT(a.rmsHeightMillimetres, 10.0);
}

// Kartverket's annual tide (SA_KV, 10 cm at Stavanger) has its slot, and its alpha2, M(KS)2,
// 2MK5 and the others their rows: without the annual tide the November level was 9 cm low,
// and without the companion's rows it is further off.
TEST(OfficialTables, KartverketWaterLevelsAtStavanger) {
    std::map<Minute, double> official;
    for (const auto& row : fixtureRows("kartverket-svg-2021-11-24-hourly.csv")) {
        if (row[0].size() != 25) continue;  // the heading
        const std::optional<IsoTime> t = parseIsoTime(row[0].substr(0, 16) + row[0].substr(19));
        if (t) official[t->instant] = std::atof(row[1].c_str()) / 100.0;
    }
    ASSERT_EQ(official.size(), 49u);
    const std::vector<std::string> options = {
        "--station-id", "kartverket/SVG", "--start", "2021-11-23", "--days", "4", "--levels",
        "1h",           "--time",         "utc",     "--units",    "ft"};
    int compared = 0;
    const double rms = levelRmsMillimetres(predictOn(BUNDLED, options), official, compared);
    EXPECT_EQ(compared, 49);
    EXPECT_LT(rms, 7.0);
    OneReferenceStation slotsOnly("KV0027");
    slotsOnly.removeCompanion();
    EXPECT_LT(rms, levelRmsMillimetres(predictOn(slotsOnly.path(), options), official, compared));
}

// TICON-4's Nelson against LINZ's table of 2025: M3 (2.9 cm) on Schureman's argument, as TICON
// publishes it, and T3 and R3 (2.2 and 3.4) on the slots of their lines; with M3 turned as the
// predictor reads it the times are two minutes further off.
TEST(OfficialTables, TiconHighsAndLowsAtNelson) {
    std::vector<std::tuple<std::string, std::string, double>> official;
    const auto rows = fixtureRows("linz-nelson-2025.csv");
    std::vector<std::pair<std::string, double>> events;
    for (const auto& row : rows) {
        if (row.size() < 6 || row[3] != "2025") continue;
        char date[11];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", std::atoi(row[2].c_str()),
                      std::atoi(row[0].c_str()));
        for (size_t i = 4; i + 1 < row.size(); i += 2)
            if (!row[i].empty())
                events.emplace_back(std::string(date) + "T" + row[i],
                                    std::atof(row[i + 1].c_str()));
    }
    // The table gives no type: a high stands above its neighbours' mean.
    for (size_t i = 0; i < events.size(); ++i) {
        double around = 0;
        int n = 0;
        if (i > 0) around += events[i - 1].second, ++n;
        if (i + 1 < events.size()) around += events[i + 1].second, ++n;
        official.emplace_back(events[i].first, events[i].second > around / n ? "high" : "low",
                              events[i].second);
    }
    ASSERT_EQ(official.size(), 1410u);
    const std::vector<std::string> options = {"--station-id", "ticon/nelson-077a-nzl-uhslc_rq",
                                              "--start",      "2025-01-01",
                                              "--days",       "365",
                                              "--time",       "local",
                                              "--units",      "m"};
    const EventAgreement a = agreement(predictOn(BUNDLED, options), official, true);
    EXPECT_GE(a.paired, 1400);
    EXPECT_LT(a.meanMinutes, 4.5);
    OneReferenceStation turned("TI1430");
    turned.turnSlot(M3_SLOT);
    EXPECT_LT(a.meanMinutes + 1.0,
              agreement(predictOn(turned.path(), options), official, true).meanMinutes);
}

}  // namespace
}  // namespace tw::test
