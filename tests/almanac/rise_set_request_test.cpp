// The daily rise/set estimates that many threads ask for at once are the library's own, to the
// bit, for every place and day, however the requests fall together; a request given up before
// it is taken holds no one up.
#include "almanac/rise_set_request.h"

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <atomic>
#include <latch>
#include <memory>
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

std::vector<DailyRiseSet> oneByOne(const Ask& a) {
    std::vector<DailyRiseSet> days;
    for (double m : a.midnights) days.push_back(dailyRiseSet(*a.table, a.place, m, a.horizon));
    return days;
}

void expectSameDays(const std::vector<DailyRiseSet>& got, const std::vector<DailyRiseSet>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t d = 0; d < want.size(); ++d) {
        EXPECT_EQ(got[d].code, want[d].code) << d;
        // Exactly: the rise and set instants are polished from these very values.
        EXPECT_EQ(got[d].rise, want[d].rise) << d;
        EXPECT_EQ(got[d].set, want[d].set) << d;
    }
}

class RiseSetRequests : public testing::Test {
  protected:
    RiseSetRequests()
        : begin_(julianDayOf(sys_days{2027y / 1 / 1})),
          sun_(solarEphemeris(begin_, begin_ + 365)),
          moon_(lunarEphemeris(begin_, begin_ + 365)) {
        // Runs of days that overlap, start apart, end apart or are empty; both bodies; places
        // from polar night to polar day, where the library answers without times.
        for (int i = 0; i < 40; ++i) {
            const bool ofSun = i % 3 != 0;
            Ask ask{ofSun ? &sun_ : &moon_,
                    {-78.0 + 4.0 * i, -175.0 + 9.0 * i},
                    ofSun ? LN_SOLAR_STANDART_HORIZON : LN_LUNAR_STANDART_HORIZON,
                    {}};
            const int first = (i * 37) % 300;
            const int days = i == 7 ? 0 : 1 + (i * 53) % 60;
            for (int d = 0; d < days; ++d) ask.midnights.push_back(begin_ - 0.5 + first + d);
            asks_.push_back(ask);
        }
        for (const Ask& a : asks_) alone_.push_back(oneByOne(a));
    }

    std::unique_ptr<RiseSetRequest> request(size_t i) const {
        const Ask& a = asks_[i];
        return std::make_unique<RiseSetRequest>(*a.table, a.place, a.midnights, a.horizon);
    }

    double begin_;
    EphemerisTable sun_, moon_;
    std::vector<Ask> asks_;
    std::vector<std::vector<DailyRiseSet>> alone_;
};

TEST_F(RiseSetRequests, ThreadsAskingAtOnceGetTheLibrarysOwnEstimates) {
    constexpr size_t THREADS = 8;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::vector<DailyRiseSet>> together(asks_.size());
        std::atomic<size_t> next{0};
        std::latch start(THREADS);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < THREADS; ++t)
            threads.emplace_back([&, t] {
                // Together from the start, so that requests wait for each other; some ask for
                // the next station's days before taking their own.
                start.arrive_and_wait();
                std::unique_ptr<RiseSetRequest> ahead;
                size_t aheadOf = 0;
                for (size_t i = next++; i < asks_.size(); i = next++) {
                    std::unique_ptr<RiseSetRequest> own = request(i);
                    if (ahead) together[aheadOf] = ahead->take();
                    ahead.reset();
                    if (t % 2 == 1) {
                        ahead = std::move(own);
                        aheadOf = i;
                    } else {
                        together[i] = own->take();
                    }
                }
                if (ahead) together[aheadOf] = ahead->take();
            });
        for (std::thread& t : threads) t.join();

        for (size_t i = 0; i < asks_.size(); ++i) {
            SCOPED_TRACE(i);
            expectSameDays(together[i], alone_[i]);
        }
    }
}

TEST_F(RiseSetRequests, ARequestGivenUpHoldsNoOneUp) {
    // Given up before anyone serves it, while another thread serves it, and after.
    std::unique_ptr<RiseSetRequest> early = request(1);
    std::unique_ptr<RiseSetRequest> kept = request(2);
    early.reset();
    std::vector<std::unique_ptr<RiseSetRequest>> others;
    for (size_t i = 3; i < 20; ++i) others.push_back(request(i));
    std::thread server([&] { expectSameDays(kept->take(), alone_[2]); });
    others.clear();
    server.join();
    expectSameDays(request(4)->take(), alone_[4]);
}

}  // namespace
}  // namespace tw
