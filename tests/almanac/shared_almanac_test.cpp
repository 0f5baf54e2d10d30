// One shared almanac for the stations of a request: the same events from any number of
// threads as from one.
#include "almanac/shared_almanac.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "forecast/prediction_event.h"

namespace tw {
namespace {

using namespace std::chrono;

TEST(SharedAlmanac, ThreadsSeeWhatOneThreadSees) {
    const UtcInterval month{sys_days{2027y / 7 / 1}, sys_days{2027y / 8 / 1}};
    const SharedAlmanac almanac({month.begin - days{1}, month.end + days{1}}, {true, true});
    std::vector<Observer> places;
    for (int i = 0; i < 24; ++i) places.push_back({-60.0 + 5.5 * i, -170.0 + 14.0 * i});
    std::vector<std::vector<AlmanacEvent>> alone;
    for (const Observer& p : places) alone.push_back(almanac.events(p, month));

    std::vector<std::vector<AlmanacEvent>> together(places.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < places.size(); i += 6)
                together[i] = almanac.events(places[i], month);
        });
    for (std::thread& t : threads) t.join();

    for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_EQ(together[i].size(), alone[i].size()) << i;
        for (size_t k = 0; k < alone[i].size(); ++k) {
            EXPECT_EQ(together[i][k].time, alone[i][k].time);
            EXPECT_EQ(together[i][k].kind, alone[i][k].kind);
        }
    }
}

TEST(SharedAlmanac, OnlyWhatWasChosen) {
    const UtcInterval day{sys_days{2027y / 7 / 1}, sys_days{2027y / 7 / 2}};
    const Observer place{37.8, -122.5};
    for (const AlmanacChoice choice : {AlmanacChoice{true, false}, AlmanacChoice{false, true}}) {
        const SharedAlmanac almanac(day, choice);
        for (const AlmanacEvent& e : almanac.events(place, day)) {
            const bool sun = e.kind == EventType::SUNRISE || e.kind == EventType::SUNSET;
            EXPECT_EQ(sun, choice.sun) << eventTypeInfo(e.kind).name;
        }
    }
}

// The phases alone are the very phases that come with the moon's rises and sets.
TEST(SharedAlmanac, ThePhasesAloneAreThoseThatComeWithTheMoon) {
    const UtcInterval month{sys_days{2027y / 7 / 1}, sys_days{2027y / 8 / 1}};
    const Observer place{-33.9, 151.2};
    const SharedAlmanac phases(month, AlmanacChoice{false, false, true});
    const SharedAlmanac moon(month, AlmanacChoice{false, true, false});
    std::vector<AlmanacEvent> expected;
    for (const AlmanacEvent& e : moon.events(place, month))
        if (e.kind != EventType::MOONRISE && e.kind != EventType::MOONSET) expected.push_back(e);
    const std::vector<AlmanacEvent> alone = phases.events(place, month);
    ASSERT_EQ(alone.size(), expected.size());
    EXPECT_GE(alone.size(), 4u);
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].time, expected[i].time);
        EXPECT_EQ(alone[i].kind, expected[i].kind);
    }
}

}  // namespace
}  // namespace tw
