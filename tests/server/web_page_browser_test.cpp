// The web page in a real browser: headless Chromium loads it from a server on a loopback port,
// lets its requests finish, and the page shows what the API answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "support/child_process.h"
#include "support/command_runs.h"
#include "support/http_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

using Json = nlohmann::json;
// The path is used both to start the browser and to decide in SetUp whether the tests can run at
// all.
const char* const CHROMIUM = "/usr/bin/chromium";

// The page's DOM once its requests are done, from a browser that reaches nothing but the
// server: a fresh profile, no background requests, no updates, no reports.
std::string pageDom(const std::string& url) {
    // The profile directory must outlive the browser, so it is a local that lasts until the
    // function returns.
    TempDir profile;
    // With --dump-dom the browser prints the document to standard output after its scripts have
    // run, which is why the output of the process is the page. The virtual time budget, in
    // milliseconds, lets the page's timers run ahead without waiting for them in real time. The
    // program must stay first in this list, and the insertion for root below relies on there being
    // at least two entries.
    std::vector<std::string> argv = {CHROMIUM,
                                     "--headless",
                                     "--user-data-dir=" + profile.path().string(),
                                     "--disable-gpu",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-default-apps",
                                     "--disable-extensions",
                                     "--disable-sync",
                                     "--disable-breakpad",
                                     "--disable-domain-reliability",
                                     "--disable-client-side-phishing-detection",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--no-pings",
                                     "--virtual-time-budget=20000",
                                     "--dump-dom",
                                     url};
    // Its sandbox needs a user other than root.
    if (geteuid() == 0) argv.insert(argv.begin() + 2, "--no-sandbox");
    ChildOptions options;
    // This limit is in real time and only guards against a browser that hangs.
    options.timeout = std::chrono::seconds(120);
    const ChildResult r = runChild(argv, options);
    // Not an ASSERT, which cannot be used in a function that returns a value. The caller goes on
    // with whatever was printed, and its own checks then fail too.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// The text and data-time of the element with that id.
std::pair<std::string, std::string> elementOf(const std::string& dom, const std::string& id) {
    // The attributes must stand in exactly this order, id and then data-time, and the element may
    // hold only text. The id is put into the pattern as it is, so it must be free of characters
    // that mean something in a regular expression.
    const std::regex pattern("<dd id=\"" + id + "\" data-time=\"([^\"]*)\">([^<]*)</dd>");
    std::smatch m;
    // An element that is missing or written otherwise gives two empty strings, which then fail the
    // comparison in the test.
    if (!std::regex_search(dom, m, pattern)) return {};
    // The order is turned round: the text is the second group of the pattern but comes first in
    // the pair.
    return {m[2], m[1]};
}

class WebPage : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a machine without the browser
        // reports skipped tests and not failed ones.
        if (!std::filesystem::exists(CHROMIUM))
            GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it)";
    }
};

TEST_F(WebPage, AStationFromTheUrlShowsTheNextHighAndLowOfTheApi) {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << server.err();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    // The at parameter fixes the moment for the page, and the request to the API below uses the
    // same one. Without it the two could fall on different sides of a turn of the tide.
    const std::string dom = pageDom(base + "/?station=noaa/9414290&at=2027-07-15T12:00");
    const Json now = Json::parse(
        httpGet(server.port(), "/api/v1/now?station=noaa/9414290&at=2027-07-15T12:00&sun=1&moon=1")
            .body)["stations"][0];
    for (const char* kind : {"high", "low"}) {
        const auto [text, time] = elementOf(dom, std::string("next-") + kind);
        const Json& e = now["next"][kind];
        // The attribute holds the time just as the API gives it, so it can be compared whole; only
        // the visible text is formatted.
        EXPECT_EQ(time, e["time"]) << dom;
        // Shown in the station's own time: 2027-07-15 21:48 — 6.2 ft
        const std::string t = e["time"];
        // From a time such as 2027-07-15T21:48 the first 10 characters are the date and the 5 from
        // index 11 are the hour and minute. Joined by a space they make the 16 characters the text
        // must start with.
        EXPECT_EQ(text.substr(0, 16), t.substr(0, 10) + " " + t.substr(11, 5)) << text;
    }
    EXPECT_NE(dom.find("<h2 id=\"station-name\">Golden Gate, Fort Point</h2>"), std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<th>2027-07-15</th>"), std::string::npos);
    // The chart is the server's own, of the day shown and the two after.
    const std::string chart = "/api/v1/chart.svg?station=noaa%2F9414290&start=2027-07-15&days=3";
    // The browser writes an ampersand inside an attribute as &amp; so the address has to be
    // escaped the same way before it is searched for.
    const std::string inDom = std::regex_replace(chart, std::regex("&"), "&amp;");
    // The closing quote is left out of the search on purpose: the page may add further parameters,
    // such as a size, after the days.
    EXPECT_NE(dom.find("src=\"" + inDom), std::string::npos) << dom;
    const HttpReply picture = httpGet(server.port(), chart + "&size=1100x420");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("content-type"), "image/svg+xml");
    EXPECT_NE(dom.find("href=\"webcal://127.0.0.1:" + std::to_string(server.port()) +
                       "/calendar/noaa/9414290.ics\""),
              std::string::npos);
    // If the banner were hidden, its hidden attribute would stand between the role and the closing
    // bracket. Finding the tag closed right after the role therefore means that the banner is
    // showing.
    EXPECT_EQ(dom.find("id=\"offline\" class=\"banner\" role=\"alert\">"), std::string::npos)
        << "the offline notice shows";
}

TEST_F(WebPage, ASearchFromTheUrlListsTheStationsOfTheApiAsText) {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << server.err();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string dom = pageDom(base + "/?q=gate");
    const Json list = Json::parse(httpGet(server.port(), "/api/v1/stations?q=gate").body);
    // An empty list would let the loop below pass without checking anything, so the number of
    // matches is fixed first.
    ASSERT_EQ(list["stations"].size(), 2u);
    for (const Json& s : list["stations"]) {
        const std::string id = s["station_id"];
        // The slash of the id is encoded in the link because it is the value of a query parameter
        // there.
        const std::string link =
            "<a href=\"/?station=" + std::regex_replace(id, std::regex("/"), "%2F") + "\">" +
            s["name"].get<std::string>() + "</a>";
        EXPECT_NE(dom.find(link), std::string::npos) << link << "\n" << dom;
    }
    // What was typed comes back as text, never as markup.
    const std::string hostile = pageDom(base + "/?q=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E");
    // A real element would be printed by the browser with quotes round its attribute values, as
    // src="x", even though the query has none. That form must be absent, and the escaped text must
    // be present.
    EXPECT_EQ(hostile.find("<img src=\"x\""), std::string::npos) << hostile;
    EXPECT_NE(hostile.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos) << hostile;
}

// A current station, reached from the tide station beside it: the flow now, the next slack and
// maximum of the API, and the week's slacks and maxima.
TEST_F(WebPage, ACurrentStationShowsTheNextSlackAndMaximumOfTheApi) {
    // This test needs current stations and runs on the bundled data, so the names and speeds below
    // change if that data does.
    ServerProcess server({}, BUNDLED_DATA);
    ASSERT_NE(server.port(), 0) << server.err();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string tide = pageDom(base + "/?station=noaa/9414290&at=2027-07-15T12:00");
    // Asks the API for the single nearest current station to this position. The tide station's
    // page has to link to the same one, so the id is taken from the answer and not written here.
    const Json near =
        Json::parse(httpGet(server.port(),
                            "/api/v1/stations?currents=1&near=37.80631,-122.46589&within=20&"
                            "limit=1")
                        .body);
    ASSERT_EQ(near["stations"].size(), 1u);
    const std::string nearId = near["stations"][0]["station_id"];
    EXPECT_NE(tide.find("Currents nearby: <a href=\"/?station=" +
                        std::regex_replace(nearId, std::regex("/"), "%2F") + "\">"),
              std::string::npos)
        << tide;

    const std::string dom = pageDom(base + "/?station=noaa/SFB1202&at=2027-07-15T12:00");
    const Json now =
        Json::parse(httpGet(server.port(),
                            "/api/v1/now?station=noaa/SFB1202&at=2027-07-15T12:00&sun=1&"
                            "moon=1")
                        .body)["stations"][0];
    const std::string slack = now["next_slack"]["time"];
    const std::string max = now["next_maximum"]["time"];
    // The same shortening to date and minute as in the tide test above.
    const auto shown = [](const std::string& t) { return t.substr(0, 10) + " " + t.substr(11, 5); };
    // The text after "in" is left open; only the time of the slack and the words around it are
    // checked.
    EXPECT_NE(dom.find("<dd id=\"next-slack\">" + shown(slack) + ", in "), std::string::npos)
        << dom;
    // The time is taken from the API, but the direction and speed are fixed here, so a wrong value
    // shared by the API and the page would still be noticed.
    EXPECT_NE(dom.find("<dd id=\"next-maximum\">" + shown(max) + " maximum ebb 0.90 kn</dd>"),
              std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<h2 id=\"current-name\">Golden Gate Bridge, 0.88 Nm NE of</h2>"),
              std::string::npos);
    EXPECT_NE(dom.find("09:08 maximum flood 2.89 kn"), std::string::npos) << dom;
    // A current station has a section of its own, so the one for tides must stay hidden. The
    // browser prints an attribute without a value as hidden="".
    EXPECT_NE(dom.find("<section id=\"station\" hidden=\"\">"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
