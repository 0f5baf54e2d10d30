// `tidewatch regions`, subregions named by name, and the options and commands a slip meant.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

ChildResult regions(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--data", CLI_FIXTURE, "regions"};
    args.insert(args.end(), options.begin(), options.end());
    return runTidewatch(args);
}

TEST(RegionsCommand, EveryRegionAndSubregionWithItsCodeAndStations) {
    const ChildResult csv = regions({"--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<CsvRow> rows = csvRows(csv.out);
    // Every subregion the interactive program offers, in its order.
    ASSERT_EQ(rows.size(), 39u);
    EXPECT_EQ(rows.front().at("subregion"), "11");
    EXPECT_EQ(rows.back().at("region"), "5");
    int listed = 0;
    for (const CsvRow& row : rows) {
        EXPECT_EQ(row.at("subregion").substr(0, 1), row.at("region"));
        if (row.at("subregion") == "44") {
            EXPECT_EQ(row.at("subregion_name"), "San Francisco Bay");
        }
        listed += std::stoi(row.at("stations"));
    }
    const ChildResult all = stations({"--format", "csv"});
    EXPECT_EQ(listed, static_cast<int>(csvRows(all.out).size()));

    const auto json = nlohmann::json::parse(regions({"--format", "json"}).out).at("regions");
    ASSERT_EQ(json.size(), 5u);
    EXPECT_EQ(json[3].at("region"), 4);
    int total = 0;
    for (const auto& r : json) total += r.at("stations").get<int>();
    EXPECT_EQ(total, listed);
    const ChildResult text = regions({});
    EXPECT_NE(text.out.find("\n  44    San Francisco Bay "), std::string::npos) << text.out;
}

TEST(RegionsCommand, ASubregionsNameStandsForItsCode) {
    const std::vector<std::string> rest = {"--station",  "1",        "--start",
                                           "2027-07-15", "--format", "csv"};
    std::vector<std::string> byCode = {"--subregion", "44"},
                             byName = {"--subregion", "san francisco BAY"};
    byCode.insert(byCode.end(), rest.begin(), rest.end());
    byName.insert(byName.end(), rest.begin(), rest.end());
    const ChildResult code = predict(byCode);
    ASSERT_EQ(code.status, 0) << code.err;
    EXPECT_EQ(predict(byName).out, code.out);
    EXPECT_EQ(stations({"--subregion", "francisco"}).out, stations({"--subregion", "44"}).out);
    const ChildResult several = stations({"--subregion", "bay"});
    EXPECT_EQ(several.status, 2);
    EXPECT_NE(several.err.find("several subregions are named like 'bay': 27 Chesapeake Bay, 44 "
                               "San Francisco Bay"),
              std::string::npos)
        << several.err;
    const ChildResult none = stations({"--subregion", "atlantis"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("unknown subregion 'atlantis'"), std::string::npos) << none.err;
}

TEST(RegionsCommand, ASlipIsAnsweredWithWhatItMeant) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"predict", "--name", "x", "--statoin", "1"},
         "unknown argument --statoin (did you mean --station?)"},
        {{"predict", "--name", "x", "--dasy=3"}, "(did you mean --days?)"},
        {{"stations", "--serach", "x"}, "(did you mean --search?)"},
        {{"now", "--name", "x", "--sun", "--mooon"}, "(did you mean --moon?)"},
        {{"predcit", "--name", "x"}, "unknown argument predcit (did you mean predict?)"},
        {{"staions"}, "(did you mean stations?)"},
        {{"regoins"}, "(did you mean regions?)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data", CLI_FIXTURE};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = runTidewatch(args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Nothing near: no guess.
    const ChildResult far = predict({"--name", "x", "--completely-different"});
    EXPECT_EQ(far.err.find("did you mean"), std::string::npos) << far.err;
}

}  // namespace
}  // namespace tw::test
