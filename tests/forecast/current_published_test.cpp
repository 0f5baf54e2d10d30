// The program's slacks and maxima against NOAA's published current predictions, saved in a
// public repository's test fixtures (tests/fixtures/currents/noaa/README.md says where):
// Golden Gate Bridge (SFB1202, a reference station), Alcatraz Island, 0.2 mile west of (PCT0291,
// its subordinate) and Raccoon Strait (SFB1212), in seven windows of four days from 2019 to 2035.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "forecast/prediction_event.h"
#include "support/current_runs.h"

namespace tw {
namespace {

using test::bundledCurrents;

struct Published {
    std::chrono::sys_seconds time;
    double centimetresPerSecond = 0.0;
    std::string kind;  // "flood", "ebb", "slack"
};

// "2019-01-12T03:05:00Z -77.8 ebb" lines, # comments.
std::vector<Published> readPublished(const std::string& name) {
    std::ifstream in(std::string(TIDEWATCH_FIXTURES "/currents/noaa/") + name);
    std::vector<Published> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string time;
        Published p;
        fields >> time >> p.centimetresPerSecond >> p.kind;
        p.time = test::utcSeconds(time);
        rows.push_back(p);
    }
    return rows;
}

bool sameKind(EventType ours, const std::string& kind) {
    if (kind == "flood") return ours == EventType::MAX_FLOOD;
    if (kind == "ebb") return ours == EventType::MAX_EBB;
    return isSlackType(ours);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct PublishedCase {
    const char* file;
    const char* station;
    double medianMinutes;  // of the time differences
    double worstMinutes;
    double medianSpeed;  // cm/s, of the maxima
};

class PublishedCurrents : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedCurrents, SlacksAndMaximaWithinMinutesOfNoaas) {
    const PublishedCase& c = GetParam();
    const std::vector<Published> published = readPublished(c.file);
    ASSERT_GT(published.size(), 200u);
    const CurrentStation& station = bundledCurrents().station(c.station);
    std::vector<double> minutes, speeds;
    double worst = 0.0;
    std::string worstAt;
    // Seven windows of four days: each run on its own, a day to spare on each side.
    size_t i = 0;
    while (i < published.size()) {
        size_t j = i;
        while (j + 1 < published.size() &&
               published[j + 1].time - published[j].time < std::chrono::days(2))
            ++j;
        const Instant from =
            date::floor<std::chrono::minutes>(published[i].time) - std::chrono::days(1);
        const Instant to =
            date::floor<std::chrono::minutes>(published[j].time) + std::chrono::days(1);
        const std::vector<CurrentEvent> ours = test::currentEvents(station, from, to);
        for (size_t k = i; k <= j; ++k) {
            const Published& p = published[k];
            const CurrentEvent* nearest = nullptr;
            for (const CurrentEvent& e : ours)
                if (sameKind(e.type, p.kind) &&
                    (!nearest || std::abs((e.instant - p.time).count()) <
                                     std::abs((nearest->instant - p.time).count())))
                    nearest = &e;
            ASSERT_NE(nearest, nullptr);
            const double off = (nearest->instant - p.time).count() / 60.0;
            minutes.push_back(std::fabs(off));
            if (std::fabs(off) > std::fabs(worst)) {
                worst = off;
                worstAt = date::format("%FT%RZ", p.time) + " " + p.kind;
            }
            if (p.kind != "slack") {
                ASSERT_TRUE(nearest->knots);
                speeds.push_back(std::fabs(*nearest->knots * METRES_PER_SECOND_PER_KNOT * 100.0 -
                                           p.centimetresPerSecond));
            }
        }
        i = j + 1;
    }
    std::cout << c.station << ": " << minutes.size() << " events, median " << median(minutes)
              << " min, worst " << worst << " min (" << worstAt << "), maxima's speeds median "
              << median(speeds) << " cm/s\n";
    EXPECT_LE(median(minutes), c.medianMinutes);
    EXPECT_LE(std::fabs(worst), c.worstMinutes) << worstAt;
    EXPECT_LE(median(speeds), c.medianSpeed);
}

// NOAA prints minutes and tenths of a cm/s; the worst times are slacks after a weak flood,
// where a hundredth of a knot moves the crossing by minutes.
INSTANTIATE_TEST_SUITE_P(
    NoaaTables, PublishedCurrents,
    ::testing::Values(PublishedCase{"SFB1202-17-maxslack.txt", "noaa/SFB1202", 2, 10, 2},
                      PublishedCase{"PCT0291-1-maxslack.txt", "noaa/PCT0291", 2, 10, 2},
                      PublishedCase{"SFB1212-9-maxslack.txt", "noaa/SFB1212", 2, 10, 2}));

}  // namespace
}  // namespace tw
