// The program's slacks and extremes at 40 current reference stations against an independent
// predictor on the same database constants: @neaps/tide-predictor's for July 2027, written by
// tools/data-import/currents-oracle.mjs into the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "forecast/prediction_event.h"
#include "support/csv_rows.h"
#include "support/current_runs.h"

namespace tw {
namespace {

using test::bundledCurrents;

struct Pairing {
    std::string id;
    std::string type;
    std::string time;
    double minutes = 0.0;  // ours - the predictor's
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TEST(CurrentOracle, SlacksAndExtremesAgreeWithTheIndependentPredictor) {
    const std::vector<test::CsvRow> rows =
        test::readCsvRows(TIDEWATCH_FIXTURES "/currents/predictor_events.csv");
    std::map<std::string, std::vector<test::CsvRow>> byStation;
    for (const test::CsvRow& row : rows) byStation[row.at("id")].push_back(row);
    ASSERT_EQ(byStation.size(), 40u);

    std::vector<Pairing> extremes, slacks;
    size_t unpaired = 0;
    for (const auto& [id, theirs] : byStation) {
        const std::vector<CurrentEvent> ours =
            test::currentEvents(bundledCurrents().station(id), test::utcMinute(2027, 7, 1),
                                test::utcMinute(2027, 8, 1));
        for (const test::CsvRow& row : theirs) {
            const auto t = test::utcSeconds(row.at("time"));
            const CurrentEvent* nearest = nullptr;
            for (const CurrentEvent& e : ours)
                if (eventTypeInfo(e.type).name == row.at("type") &&
                    (!nearest ||
                     std::abs((e.instant - t).count()) < std::abs((nearest->instant - t).count())))
                    nearest = &e;
            // Beyond an hour it is another event, one that one side has and the other not.
            if (!nearest || std::abs((nearest->instant - t).count()) > 3600) {
                ++unpaired;
                continue;
            }
            Pairing p{id, row.at("type"), row.at("time"), (nearest->instant - t).count() / 60.0};
            (row.at("type").starts_with("slack") ? slacks : extremes).push_back(p);
        }
    }
    std::vector<double> extremeMinutes, slackMinutes;
    for (const Pairing& p : extremes) extremeMinutes.push_back(std::fabs(p.minutes));
    for (const Pairing& p : slacks) slackMinutes.push_back(std::fabs(p.minutes));
    ASSERT_GT(extremes.size(), 4000u);
    ASSERT_GT(slacks.size(), 4000u);
    // The program prints minutes: half a minute of every difference is its resolution.
    EXPECT_LE(median(extremeMinutes), 2.0);
    EXPECT_LE(median(slackMinutes), 3.0);
    // Lulls and turns within a hundredth of a knot of slack, which the predictor drops or the
    // two models put on either side of it.
    EXPECT_LE(unpaired, rows.size() / 50) << "events without a partner";

    const auto worst = [](std::vector<Pairing> pairs) {
        std::sort(pairs.begin(), pairs.end(), [](const Pairing& a, const Pairing& b) {
            return std::fabs(a.minutes) > std::fabs(b.minutes);
        });
        std::string text;
        for (size_t i = 0; i < 5 && i < pairs.size(); ++i)
            text += "  " + pairs[i].id + " " + pairs[i].type + " " + pairs[i].time + " " +
                    std::to_string(pairs[i].minutes) + " min\n";
        return text;
    };
    std::cout << "extremes: " << extremes.size() << " paired, median " << median(extremeMinutes)
              << " min, worst\n"
              << worst(extremes) << "slacks: " << slacks.size() << " paired, median "
              << median(slackMinutes) << " min, worst\n"
              << worst(slacks) << "unpaired: " << unpaired << "\n";
}

}  // namespace
}  // namespace tw
