// The daily rise/set estimates that many threads ask for at once are the library's own, to the
// bit, for every place and day, however the asks fall together.
#include "almanac/rise_set_desk.h"

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "almanac/table_rise_set.h"
#include "almanac/utc_time.h"

namespace tw {
namespace {

using namespace std::chrono;

struct Ask {
    const EphemerisTable* table;
    Observer place;
    double horizon;
    std::vector<double> midnights;
};

TEST(RiseSetDesk, ThreadsAskingAtOnceGetTheLibrarysOwnEstimates) {
    const double begin = julianDayOf(sys_days{2027y / 1 / 1});
    const double end = julianDayOf(sys_days{2028y / 1 / 1});
    const EphemerisTable sun = solarEphemeris(begin, end);
    const EphemerisTable moon = lunarEphemeris(begin, end);
    // Runs of days that overlap, start apart, end apart or are empty; both bodies; places from
    // polar night to polar day, where the library answers without times.
    std::vector<Ask> asks;
    for (int i = 0; i < 40; ++i) {
        const bool ofSun = i % 3 != 0;
        Ask ask{ofSun ? &sun : &moon,
                {-78.0 + 4.0 * i, -175.0 + 9.0 * i},
                ofSun ? LN_SOLAR_STANDART_HORIZON : LN_LUNAR_STANDART_HORIZON,
                {}};
        const int first = (i * 37) % 300;
        const int days = i == 7 ? 0 : 1 + (i * 53) % 60;
        for (int d = 0; d < days; ++d) ask.midnights.push_back(begin - 0.5 + first + d);
        asks.push_back(ask);
    }
    std::vector<std::vector<DailyRiseSet>> alone;
    for (const Ask& a : asks) {
        std::vector<DailyRiseSet> days;
        for (double m : a.midnights) days.push_back(dailyRiseSet(*a.table, a.place, m, a.horizon));
        alone.push_back(days);
    }

    constexpr size_t THREADS = 8;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<DailyRiseSet>> together(asks.size());
        std::atomic<size_t> next{0};
        std::latch start(THREADS);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < THREADS; ++t)
            threads.emplace_back([&] {
                // Together from the start, so that asks wait for each other.
                start.arrive_and_wait();
                for (size_t i = next++; i < asks.size(); i = next++)
                    together[i] = dailyRiseSets(*asks[i].table, asks[i].place, asks[i].midnights,
                                                asks[i].horizon);
            });
        for (std::thread& t : threads) t.join();

        for (size_t i = 0; i < asks.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(together[i].size(), alone[i].size());
            for (size_t d = 0; d < alone[i].size(); ++d) {
                EXPECT_EQ(together[i][d].code, alone[i][d].code) << d;
                // Exactly: the rise and set instants are polished from these very values.
                EXPECT_EQ(together[i][d].rise, alone[i][d].rise) << d;
                EXPECT_EQ(together[i][d].set, alone[i][d].set) << d;
            }
        }
    }
}

}  // namespace
}  // namespace tw
