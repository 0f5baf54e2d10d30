// The almanac against times published by observatories and almanacs (see the fixture for the
// sources): sunrise, sunset and the phases within a minute, moonrise and moonset within two.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/ephemeris_table.h"
#include "almanac/moon_events.h"
#include "almanac/moon_phases.h"
#include "almanac/sun_events.h"
#include "forecast/prediction_event.h"
#include "support/file_text.h"

namespace tw {
namespace {

using namespace std::chrono;

struct PublishedTime {
    std::string place;
    Observer position;
    UtcTime time;  // the printed minute, in UTC
    std::string event;
    std::string line;
};

UtcTime parseLocal(const std::string& date, const std::string& clock, const std::string& offset) {
    const int y = std::stoi(date.substr(0, 4));
    const unsigned m = std::stoul(date.substr(5, 2));
    const unsigned d = std::stoul(date.substr(8, 2));
    const int hh = std::stoi(clock.substr(0, 2));
    const int mm = std::stoi(clock.substr(3, 2));
    const int sign = offset[0] == '-' ? -1 : 1;
    const int offsetMinutes =
        sign * (std::stoi(offset.substr(1, 2)) * 60 + std::stoi(offset.substr(4, 2)));
    const sys_days day{year{y} / month{m} / std::chrono::day{d}};
    return UtcTime{day + hours{hh} + minutes{mm} - minutes{offsetMinutes}};
}

std::vector<PublishedTime> loadPublishedTimes() {
    std::istringstream in(test::readFile(TIDEWATCH_FIXTURES "/almanac/published_times.csv"));
    std::vector<PublishedTime> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        if (f.size() != 7) ADD_FAILURE() << "bad line: " << line;
        if (f.size() != 7) continue;
        rows.push_back(
            {f[0], {std::stod(f[1]), std::stod(f[2])}, parseLocal(f[3], f[4], f[5]), f[6], line});
    }
    return rows;
}

// The computed event of the same kind nearest the published one, within half a day.
std::vector<AlmanacEvent> computedAround(const PublishedTime& row) {
    const UtcInterval window{row.time - hours{12}, row.time + hours{12}};
    if (row.event == "sunrise" || row.event == "sunset") return sunEvents(row.position, window);
    if (row.event == "moonrise" || row.event == "moonset") {
        const EphemerisTable moon =
            lunarEphemeris(julianDayOf(window.begin), julianDayOf(window.end));
        return moonEvents(moon, row.position, window);
    }
    return moonPhases(window);
}

TEST(PublishedTimes, AlmanacAgreesWithPublishedTables) {
    const std::vector<PublishedTime> rows = loadPublishedTimes();
    ASSERT_GE(rows.size(), 80u);
    seconds worstSun{0}, worstMoon{0}, worstPhase{0};
    for (const PublishedTime& row : rows) {
        SCOPED_TRACE(row.line);
        std::optional<seconds> best;
        for (const AlmanacEvent& e : computedAround(row)) {
            if (eventTypeInfo(e.kind).name != row.event) continue;
            const seconds off = e.time > row.time ? e.time - row.time : row.time - e.time;
            if (!best || off < *best) best = off;
        }
        ASSERT_TRUE(best.has_value()) << "no " << row.event << " computed near the published time";
        const bool moon = row.event == "moonrise" || row.event == "moonset";
        const bool sun = row.event == "sunrise" || row.event == "sunset";
        EXPECT_LE(best->count(), moon ? 120 : 60);
        seconds& worst = sun ? worstSun : moon ? worstMoon : worstPhase;
        worst = std::max(worst, *best);
    }
    RecordProperty("worst_sun_seconds", int(worstSun.count()));
    RecordProperty("worst_moon_seconds", int(worstMoon.count()));
    RecordProperty("worst_phase_seconds", int(worstPhase.count()));
}

}  // namespace
}  // namespace tw
