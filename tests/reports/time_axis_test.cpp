// The marks of a chart's time axis in the clock of its time scale: its whole hours where the
// clock skips or repeats one, in a zone half an hour off, its days, and the clock's changes.
#include "reports/time_axis.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using namespace std::chrono;

CatalogueStation stationIn(const std::string& zone, int standardMinutes) {
    CatalogueStation s;
    s.name = "Test";
    s.zoneName = zone;
    s.standardOffsetMinutes = standardMinutes;
    return s;
}

Instant utc(int y, unsigned m, unsigned d, int h, int min = 0) {
    return Instant(date::sys_days(date::year{y} / m / d)) + hours(h) + minutes(min);
}

std::vector<std::string> clocks(const StationClock& clock, const std::vector<Instant>& ts) {
    std::vector<std::string> out;
    for (Instant t : ts) out.push_back(civilClockText(clock.civil(t)));
    return out;
}

TEST(TimeAxis, WholeHoursAreTheClocksOwnWhereItSkipsOrRepeatsOne) {
    const ZoneDatabase zones;
    const StationClock la(TimeScale::LOCAL, stationIn("America/Los_Angeles", -480), zones);
    // 2027-03-14: 02:00 PST becomes 03:00 PDT (10:00 UTC).
    EXPECT_EQ(clocks(la, wholeHours(la, utc(2027, 3, 14, 8), utc(2027, 3, 14, 12), 1)),
              (std::vector<std::string>{"00:00", "01:00", "03:00", "04:00", "05:00"}));
    EXPECT_EQ(clocks(la, wholeHours(la, utc(2027, 3, 14, 8), utc(2027, 3, 14, 14), 3)),
              (std::vector<std::string>{"00:00", "03:00", "06:00"}));
    // 2027-11-07: 02:00 PDT becomes 01:00 PST (09:00 UTC), so 01:00 comes twice.
    EXPECT_EQ(clocks(la, wholeHours(la, utc(2027, 11, 7, 7), utc(2027, 11, 7, 10), 1)),
              (std::vector<std::string>{"00:00", "01:00", "01:00", "02:00"}));

    const StationClock kolkata(TimeScale::LOCAL, stationIn("Asia/Kolkata", 330), zones);
    const std::vector<Instant> hours =
        wholeHours(kolkata, utc(2027, 7, 15, 0), utc(2027, 7, 15, 3), 1);
    ASSERT_EQ(hours.size(), 3u);
    EXPECT_EQ(hours[0], utc(2027, 7, 15, 0, 30));  // 06:00 at +05:30
    EXPECT_EQ(clocks(kolkata, hours), (std::vector<std::string>{"06:00", "07:00", "08:00"}));

    const StationClock inUtc(TimeScale::UTC, stationIn("Asia/Kolkata", 330), zones);
    EXPECT_EQ(
        wholeHours(inUtc, utc(2027, 7, 15, 0), utc(2027, 7, 15, 12), 6),
        (std::vector<Instant>{utc(2027, 7, 15, 0), utc(2027, 7, 15, 6), utc(2027, 7, 15, 12)}));
}

TEST(TimeAxis, DaysAndTheClocksChangesWithinAPeriod) {
    const ZoneDatabase zones;
    const StationClock sydney(TimeScale::LOCAL, stationIn("Australia/Sydney", 600), zones);
    // 2027-04-04 03:00 AEDT becomes 02:00 AEST (16:00 UTC on the 3rd).
    const std::vector<ClockChange> changes =
        sydney.changes(utc(2027, 4, 1, 0), utc(2027, 4, 10, 0));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].at, utc(2027, 4, 3, 16));
    EXPECT_EQ(zoneLabel(changes[0].before), "AEDT (UTC+11:00)");
    EXPECT_EQ(zoneLabel(changes[0].after), "AEST (UTC+10:00)");
    // One at the very start changes nothing within the period.
    EXPECT_TRUE(sydney.changes(utc(2027, 4, 3, 16), utc(2027, 4, 10, 0)).empty());
    EXPECT_EQ(sydney.changes(utc(2027, 4, 3, 15, 59), utc(2027, 4, 10, 0)).size(), 1u);
    // 2027-10-03 02:00 AEST becomes 03:00 AEDT (16:00 UTC on the 2nd).
    EXPECT_TRUE(sydney.changes(utc(2027, 4, 3, 17), utc(2027, 10, 2, 16)).empty());
    EXPECT_EQ(sydney.changes(utc(2027, 4, 3, 17), utc(2027, 10, 2, 16, 1)).size(), 1u);
    const StationClock standard(TimeScale::STANDARD, stationIn("Australia/Sydney", 600), zones);
    EXPECT_TRUE(standard.changes(utc(2027, 1, 1, 0), utc(2028, 1, 1, 0)).empty());

    // The day of 25 hours begins and ends at its midnights; the start itself is no new day.
    const std::vector<DayStart> days = dayStarts(sydney, utc(2027, 4, 2, 13), utc(2027, 4, 5, 0));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].at, utc(2027, 4, 3, 13));
    EXPECT_EQ(days[0].day, date::local_days(date::year{2027} / 4 / 4));
    EXPECT_EQ(days[1].at - days[0].at, hours(25));
}

TEST(TimeAxis, TheShortestHourStepWithRoomForItsMarks) {
    EXPECT_EQ(hourStep(30.0, 26.0), 1);
    EXPECT_EQ(hourStep(20.0, 26.0), 3);
    EXPECT_EQ(hourStep(5.0, 26.0), 6);
    EXPECT_EQ(hourStep(2.2, 26.0), 12);
    EXPECT_EQ(hourStep(1.5, 26.0), std::nullopt);
}

}  // namespace
}  // namespace tw
