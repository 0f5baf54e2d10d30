// /api/prod/datagetter in the shape of NOAA's CO-OPS data API: the keys, string values and time
// format of its answers, its query's dates, zones, units and intervals, and its error object.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"
#include "support/http_client.h"
#include "support/server_process.h"

namespace tw::test {
namespace {

using Json = nlohmann::json;

// It ends in "&" so that a test can add its parameters directly. It fixes the product as
// predictions, so a request for another product has to write out its whole target.
const std::string QUERY = "/api/prod/datagetter?product=predictions&application=test&";

// The tests share one server, started before the first and deleted after the last. Each checks the
// port before its first request, so that a server that did not start is reported with its own
// error text.
class NoaaApi : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new ServerProcess(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // Status 200 and a JSON content type are expected of refusals too, because the bad queries
    // also come through here. The checks do not stop the test, and a body that is not JSON returns
    // as a discarded value, so callers must check the answer's shape before they read into it.
    static Json get(const std::string& query) {
        const HttpReply r = httpGet(server_->port(), QUERY + query);
        EXPECT_EQ(r.status, 200) << query;
        EXPECT_EQ(r.header("content-type"), "application/json") << query;
        return Json::parse(r.body, nullptr, false);
    }
    static ServerProcess* server_;
};
ServerProcess* NoaaApi::server_ = nullptr;

// The saved answer gives the expected keys and the server gives the values. Nothing compares the
// heights with the saved ones; the values are only checked for their form.
TEST_F(NoaaApi, TheAnswerHasTheStructureOfASavedNoaaAnswer) {
    ASSERT_NE(server_->port(), 0) << server_->err();
    // NOAA's answer shape as its API documents it.
    const Json saved =
        Json::parse(readFile(TIDEWATCH_FIXTURES "/server/noaa-predictions-hilo.json"));
    const Json ours =
        get("station=9414290&begin_date=20270315&end_date=20270316&datum=MLLW&time_zone=lst_ldt&"
            "units=english&interval=hilo&format=json");
    ASSERT_TRUE(ours.is_object());
    // This Json type keeps an object's keys sorted, so the two lists show the same set of keys
    // whatever order the texts had them in.
    std::vector<std::string> keys, savedKeys;
    for (const auto& [k, v] : ours.items()) keys.push_back(k);
    for (const auto& [k, v] : saved.items()) savedKeys.push_back(k);
    EXPECT_EQ(keys, savedKeys);
    const Json& list = ours["predictions"];
    // An empty list would pass the loop below without a single check. Two days at this station
    // have more than six highs and lows.
    ASSERT_GE(list.size(), 6u);
    std::vector<std::string> elementKeys;
    // The first saved prediction stands for the form of them all: each of ours must have exactly
    // its keys, no more and no fewer.
    for (const auto& [k, v] : saved["predictions"][0].items()) elementKeys.push_back(k);
    // It starts empty, so the first entry passes whether it is H or L; after that a high must
    // follow a low and a low a high.
    std::string previousType;
    for (const Json& p : list) {
        std::vector<std::string> these;
        for (const auto& [k, v] : p.items()) {
            these.push_back(k);
            EXPECT_TRUE(v.is_string()) << p.dump();
        }
        EXPECT_EQ(these, elementKeys) << p.dump();
        // The pattern must match the whole text, so a T, seconds or a zone after the minutes would
        // fail, as would a day other than the two asked for.
        EXPECT_TRUE(
            std::regex_match(p["t"].get<std::string>(), std::regex("2027-03-1[56] \\d{2}:\\d{2}")))
            << p.dump();
        // Heights are text with exactly three decimals, so "1.500" passes and "1.5" does not.
        EXPECT_TRUE(std::regex_match(p["v"].get<std::string>(), std::regex("-?\\d+\\.\\d{3}")))
            << p.dump();
        const std::string type = p["type"];
        EXPECT_TRUE(type == "H" || type == "L") << p.dump();
        EXPECT_NE(type, previousType);
        previousType = type;
    }
}

// The predict command is the reference for three requests over the same two days, which also vary
// how the dates and the station's id are written. The lists are then compared entry by entry.
TEST_F(NoaaApi, HighsAndLowsArePredictsOwnInTheZoneAndUnitsAsked) {
    ASSERT_NE(server_->port(), 0) << server_->err();
    const ChildResult p = predict({"--station-id", "noaa/8724580", "--start", "2027-03-15",
                                   "--days", "2", "--format", "csv"});
    ASSERT_EQ(p.status, 0) << p.err;
    const std::vector<CsvRow> rows = csvRows(p.out);
    // 8724580 alone is NOAA's station, though another id ends the same.
    const Json local =
        get("station=8724580&begin_date=03/15/2027&end_date=03/16/2027&"
            "time_zone=lst_ldt&units=english&interval=hilo&format=json");
    const Json metric =
        get("station=noaa/8724580&begin_date=20270315&end_date=20270316&"
            "time_zone=lst_ldt&units=metric&interval=hilo&format=json");
    // The two local days, 15 and 16 March at four hours behind GMT, run from 04:00 on the 15th to
    // 04:00 on the 17th. The end is included in the period, so it is given as 03:59 to keep to the
    // same minutes.
    const Json gmt =
        get("station=8724580&begin_date=20270315 04:00&end_date=20270317 03:59&"
            "time_zone=gmt&units=english&interval=hilo");
    // Equal lengths make it sound to use one index for all four lists.
    ASSERT_EQ(local["predictions"].size(), rows.size());
    ASSERT_EQ(metric["predictions"].size(), rows.size());
    ASSERT_EQ(gmt["predictions"].size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& e = local["predictions"][i];
        const std::string t = e["t"];
        EXPECT_EQ(t.substr(0, 10) + "T" + t.substr(11), rows[i].at("time").substr(0, 16));
        const double feet = std::stod(e["v"].get<std::string>());
        // Half a tenth of a foot admits a CSV height rounded to one decimal, such as 1.2 for
        // 1.234. The 1e-9 is for floating-point error when the difference is exactly a half.
        EXPECT_NEAR(feet, std::stod(rows[i].at("height")), 0.05 + 1e-9) << t;
        EXPECT_NEAR(std::stod(metric["predictions"][i]["v"].get<std::string>()), feet * 0.3048,
                    0.0006)
            << t;
        EXPECT_EQ(e["type"], rows[i].at("type") == "high" ? "H" : "L");
        // Key West keeps EDT from the second Sunday of March: four hours behind GMT.
        const auto localTime = parseLocalMinute(t);
        // Both times are read as plain clock times without a zone, so their difference is the
        // zone's offset: 08:00 less 04:00 is four hours.
        const auto gmtTime = parseLocalMinute(gmt["predictions"][i]["t"]);
        ASSERT_TRUE(localTime && gmtTime);
        EXPECT_EQ(*gmtTime - *localTime, std::chrono::hours(4)) << t;
    }
}

TEST_F(NoaaApi, IntervalsCsvAndXmlTakeNoaasShapes) {
    ASSERT_NE(server_->port(), 0) << server_->err();
    // A begin date with range=24 and no end date covers 24 hours. The hourly marks run from 00:00
    // to 23:00, and the next midnight is not among them.
    const Json hourly =
        get("station=9414290&begin_date=20270315&range=24&interval=h&"
            "units=metric&time_zone=gmt&format=json");
    ASSERT_EQ(hourly["predictions"].size(), 24u);
    // The height is taken from the answer itself, so this says nothing about its value. It fixes
    // the time and shows that an hourly entry has no key besides t and v, such as a type.
    EXPECT_EQ(hourly["predictions"][0],
              Json({{"t", "2027-03-15 00:00"}, {"v", hourly["predictions"][0]["v"]}}));
    EXPECT_EQ(hourly["predictions"][23]["t"], "2027-03-15 23:00");
    // Without an interval the step is six minutes: 10:00, 10:06 and so on to 11:00, which is 60 /
    // 6 + 1 = 11 entries.
    const Json sixMinutes =
        get("station=9414290&begin_date=20270315 10:00&end_date=20270315 11:00&time_zone=gmt");
    EXPECT_EQ(sixMinutes["predictions"].size(), 11u);  // both ends included

    const HttpReply csv =
        httpGet(server_->port(), QUERY +
                                     "station=9414290&begin_date=20270315&end_date=20270315&"
                                     "interval=hilo&format=csv");
    EXPECT_EQ(csv.header("content-type"), "text/csv; charset=utf-8");
    // The heading has a space after its commas, but the rows matched below have none.
    EXPECT_EQ(csv.body.substr(0, csv.body.find('\n')), "Date Time, Prediction, Type");
    // The line breaks at both ends of the pattern tie it to one whole row, so a further column
    // would fail.
    EXPECT_TRUE(std::regex_search(csv.body,
                                  std::regex("\n2027-03-15 \\d{2}:\\d{2},-?\\d+\\.\\d{3},[HL]\n")))
        << csv.body;
    const HttpReply xml =
        httpGet(server_->port(), QUERY +
                                     "station=9414290&begin_date=20270315&end_date=20270315&"
                                     "interval=hilo&format=xml");
    EXPECT_EQ(xml.header("content-type"), "text/xml; charset=utf-8");
    EXPECT_TRUE(std::regex_search(
        xml.body, std::regex("<data>\n<pr t=\"2027-03-15 \\d{2}:\\d{2}\" v=\"-?\\d+\\.\\d{3}\" "
                             "type=\"[HL]\"/>\n")))
        << xml.body;
    // The closing tag and its line break are eight characters.
    EXPECT_EQ(xml.body.substr(xml.body.size() - 8), "</data>\n");
}

// NOAA's datum names are the datum index's levels at the station, NAVD being NAVD88: the
// same highs and lows, each moved by the level's height above the chart datum.
TEST_F(NoaaApi, ADatumOfTheStationMovesEveryHeightByItsLevel) {
    ASSERT_NE(server_->port(), 0) << server_->err();
    // It ends in "datum=" so that the requests differ in the datum alone.
    const std::string period =
        "station=9414290&begin_date=20270315&end_date=20270316&units=metric&interval=hilo&datum=";
    // MLLW is the chart datum here, the zero from which the levels below are measured.
    const Json chart = get(period + "MLLW");
    ASSERT_TRUE(chart.contains("predictions")) << chart.dump();
    const struct {
        const char* datum;
        double metresAboveChart;  // tests/fixtures/cli/DATUMS.csv
    } cases[] = {{"MSL", 0.951}, {"mhhw", 1.780}, {"NAVD", -0.018}};
    for (const auto& c : cases) {
        const Json moved = get(period + c.datum);
        ASSERT_TRUE(moved.contains("predictions")) << c.datum << "\n" << moved.dump();
        ASSERT_EQ(moved["predictions"].size(), chart["predictions"].size()) << c.datum;
        for (size_t i = 0; i < chart["predictions"].size(); ++i) {
            const Json& a = chart["predictions"][i];
            const Json& b = moved["predictions"][i];
            // A datum changes heights only, so the times must stay the same.
            EXPECT_EQ(a["t"], b["t"]) << c.datum;
            // A height above a higher level is smaller: 1.500 m above the chart datum is 0.549 m
            // above MSL at 0.951, but 1.518 m above NAVD at -0.018. Two values rounded to three
            // decimals can be off by 0.0005 each, so 0.0011 covers both.
            EXPECT_NEAR(std::stod(a["v"].get<std::string>()) - std::stod(b["v"].get<std::string>()),
                        c.metresAboveChart, 0.0011)
                << c.datum << " " << a["t"];
        }
    }
}

// A refusal is an object with the message under error.message, and a row gives a part of that
// message. The period in the last row counts both its ends: 365 days of 2027, then 31, 29 and 1 of
// the leap year 2028, make 426.
TEST_F(NoaaApi, ABadQueryIsNoaasErrorObject) {
    ASSERT_NE(server_->port(), 0) << server_->err();
    const struct {
        const char* query;
        const char* message;
    } cases[] = {
        {"station=9414290&begin_date=20270315", "give begin_date and end_date"},
        {"station=9414290&begin_date=2027-03-15&end_date=20270316", "is not a date yyyyMMdd"},
        {"station=9414290&begin_date=20270231&end_date=20270316", "is not a real date"},
        {"station=9414290&date=latest", "must be today here"},
        {"station=9414290&date=today&units=imperial", "units: must be english or metric"},
        {"station=9414290&date=today&interval=7",
         "interval: must be hilo, max_slack, h, 1, 6, 15, 30 or 60"},
        {"station=9414290&date=today&interval=MAX_SLACK", "predictions take hilo"},
        {"station=9414290&date=today&time_zone=est", "time_zone: must be gmt, lst or lst_ldt"},
        {"station=9414290&date=today&datum=STND", "datum STND (the station datum) is not offered"},
        {"station=9414290&date=today&datum=LWD", "has no datum LWD; its datums are"},
        {"station=9414750&date=today&datum=MSL", "is a subordinate station"},
        {"station=1234567&date=today", "no station has the id 1234567"},
        {"date=today", "give station=ID"},
        {"station=9414290&begin_date=20270101&end_date=20280301", "is 426 days; at most 366"},
    };
    for (const auto& c : cases) {
        const Json answer = get(c.query);
        ASSERT_TRUE(answer.is_object()) << c.query;
        ASSERT_TRUE(answer.contains("error")) << c.query << "\n" << answer.dump();
        EXPECT_NE(answer["error"]["message"].get<std::string>().find(c.message), std::string::npos)
            << c.query << "\n"
            << answer.dump();
    }
    // This goes round get(), which fixes the product and expects JSON. With format=xml the error
    // comes as an XML element instead.
    const HttpReply product = httpGet(server_->port(),
                                      "/api/prod/datagetter?product=water_level&station=9414290&"
                                      "date=today&format=xml");
    EXPECT_NE(product.body.find("<error>product 'water_level' is not offered here"),
              std::string::npos)
        << product.body;
}

}  // namespace
}  // namespace tw::test
