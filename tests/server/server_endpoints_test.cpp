// Every endpoint of `tidewatch serve` on the command-line fixture, against a real server on a
// loopback port: what each answers, and that the bytes are those of the commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "support/command_runs.h"
#include "support/decoded_image.h"
#include "support/http_client.h"
#include "support/server_process.h"

namespace tw::test {
namespace {

using Json = nlohmann::json;

// All tests of this suite talk to one server process, started before the first of them and deleted
// after the last. They share its log and its counters, so a test may only send requests: one that
// signalled or stopped the server would break those after it. For the same reason a check on the
// log looks for its own line, and a check on a counter asks for a count above zero, not an exact
// one.
class ServerEndpoints : public ::testing::Test {
  protected:
    // The limit of 1 is what makes the two "larger than 1 MiB" rows among the bad requests fail.
    // Each other answer asked for in this suite has to stay under it, so a new case with a long
    // period or fine levels may need a server of its own.
    static void SetUpTestSuite() { server_ = new ServerProcess({"--max-answer", "1"}); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static uint16_t port() { return server_->port(); }
    static ServerProcess* server_;
};
// A static data member needs this one definition outside the class. It is null until
// SetUpTestSuite has run, so port() must not be called earlier, for example from a static
// initializer.
ServerProcess* ServerEndpoints::server_ = nullptr;

TEST_F(ServerEndpoints, EachEndpointAnswersItsKindOfBytes) {
    // Port 0 stands for a server that did not come up. The assertion ends the test there and
    // prints the server's own error output, which tells more than a row of refused connections
    // would.
    ASSERT_NE(port(), 0) << server_->err();
    // The type must match exactly, while holds need only occur somewhere in the body. Values such
    // as the 11 stations and the ratio 1.12 come from the data the server loads: adding a station
    // there changes both the /healthz and the /metrics row. Ids with a slash appear both plain and
    // as %2F, since both spellings must reach the same station.
    const struct {
        const char* target;
        const char* type;
        const char* holds;
    } cases[] = {
        {"/healthz", "application/json", "\"stations\": 11"},
        {"/metrics", "text/plain; version=0.0.4; charset=utf-8", "tidewatch_stations_loaded 11"},
        {"/api/v1/stations?q=alameda", "application/json", "\"station_id\": \"noaa/9414750\""},
        {"/api/v1/stations?near=24.55,-81.80&limit=2&format=csv", "text/csv; charset=utf-8",
         "noaa/8724580"},
        {"/api/v1/stations/noaa/9414750", "application/json", "\"time_minutes\": 52"},
        {"/api/v1/stations/noaa%2F9414750", "application/json", "\"height_ratio\": 1.12"},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15", "application/json",
         "\"type\": \"high\""},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15&format=ics",
         "text/calendar; charset=utf-8", "BEGIN:VEVENT"},
        {"/api/v1/now?station=noaa/9414290&at=2027-07-15T12:00", "application/json",
         "\"next_turn\""},
        {"/calendar/noaa/9414290.ics", "text/calendar; charset=utf-8", "REFRESH-INTERVAL"},
        {"/calendar/noaa%2F9414290.ics?days=3&sun=1", "text/calendar; charset=utf-8",
         "X-WR-CALNAME:Tides: Golden Gate, Fort Point"},
        {"/api/prod/datagetter?product=predictions&station=9414290&begin_date=20270315&"
         "end_date=20270316&interval=hilo&format=json",
         "application/json", "\"type\":\"H\""},
        {"/api/v1/chart.svg?station=noaa/9414290&start=2027-07-15&days=3", "image/svg+xml", "<svg"},
        {"/api/v1/chart.png?station=noaa/9414290&size=600x300", "image/png", "PNG"},
        {"/api/v1/chart.pdf?station=noaa/9414290", "application/pdf", "%PDF"},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-01&days=31&format=pdf",
         "application/pdf", "%PDF"},
        {"/", "text/html; charset=utf-8", "<script src=\"/page.js\""},
        {"/page.js", "text/javascript; charset=utf-8", "fetch("},
        {"/page.css", "text/css; charset=utf-8", "@media"},
    };
    // The checks in the loop are EXPECTs that print the target, so one failing endpoint does not
    // hide the result of the others.
    for (const auto& c : cases) {
        const HttpReply r = httpGet(port(), c.target);
        EXPECT_EQ(r.status, 200) << c.target << "\n" << r.body;
        EXPECT_TRUE(r.complete) << c.target;
        EXPECT_EQ(r.header("content-type"), c.type) << c.target;
        // The body is searched as bytes, which works for the binary answers too: a PNG file has
        // the letters PNG in its signature, and a PDF file starts with %PDF.
        EXPECT_NE(r.body.find(c.holds), std::string::npos) << c.target << "\n" << r.body;
        EXPECT_EQ(r.header("x-content-type-options"), "nosniff") << c.target;
        EXPECT_FALSE(r.header("content-security-policy").empty()) << c.target;
        // This server was started without --cors, so no other origin is named. The lifecycle tests
        // cover the header's value when the option is given.
        EXPECT_EQ(r.header("access-control-allow-origin"), "") << c.target;
    }
}

TEST_F(ServerEndpoints, AnswersAreTheBytesOfTheCommandsWithTheSameOptions) {
    ASSERT_NE(port(), 0) << server_->err();
    // Each row pairs a URL with the options that must give the same output. The rows also pin the
    // defaults: a query without format answers as --format json, while format=text matches the
    // command with no --format at all. A bare sun, sun=1 and moon=true all switch the option on,
    // and a list of two ids equals picking stations 1 and 2 of subregion 44.
    const struct {
        const char* target;
        std::vector<std::string> predict;
    } cases[] = {
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15&days=3",
         {"--station-id", "noaa/9414290", "--start", "2027-07-15", "--days", "3", "--format",
          "json"}},
        {"/api/v1/predictions?station=9414750&start=2027-07-15&days=2&format=csv&units=m",
         {"--station-id", "9414750", "--start", "2027-07-15", "--days", "2", "--format", "csv",
          "--units", "m"}},
        {"/api/v1/predictions?station=noaa/9414290,noaa/9414750&start=2027-07-15&format=csv",
         {"--subregion", "44", "--station", "1,2", "--start", "2027-07-15", "--format", "csv"}},
        {"/api/v1/predictions?station=ticon/sydney_cove-60370&start=2027-01-01T06:00&hours=30&"
         "levels=1h&mark=1&sun=1&moon=true&time=utc",
         {"--station-id", "ticon/sydney_cove-60370", "--start", "2027-01-01T06:00", "--hours", "30",
          "--levels", "1h", "--mark", "1", "--sun", "--moon", "--time", "utc", "--format", "json"}},
        {"/api/v1/predictions?station=noaa/8724580&start=2027-03-01&end=2027-03-31&format=ics",
         {"--station-id", "noaa/8724580", "--start", "2027-03-01", "--end", "2027-03-31",
          "--format", "ics"}},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15&format=text&sun",
         {"--station-id", "noaa/9414290", "--start", "2027-07-15", "--sun"}},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15&datum=msl&units=auto&"
         "format=csv&levels=3h",
         {"--station-id", "noaa/9414290", "--start", "2027-07-15", "--datum", "msl", "--units",
          "auto", "--format", "csv", "--levels", "3h"}},
        {"/api/v1/predictions?station=ticon/sydney_cove-60370&start=2027-07-15&datum=MSL",
         {"--station-id", "ticon/sydney_cove-60370", "--start", "2027-07-15", "--datum", "MSL",
          "--format", "json"}},
    };
    for (const auto& c : cases) {
        const HttpReply r = httpGet(port(), c.target);
        const ChildResult p = predict(c.predict);
        // The command has to succeed before its output can serve as the expected value. Being an
        // ASSERT, this ends the whole test at the first row whose options the command refuses.
        ASSERT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(r.status, 200) << c.target << "\n" << r.body;
        // Both sides go through withoutStamps, so whatever it takes out is not compared; the rest
        // must agree byte for byte.
        EXPECT_EQ(withoutStamps(r.body), withoutStamps(p.out)) << c.target;
    }
    // A chart's pixels are the command's; its SVG and PDF number their glyphs in the order the
    // process first set them, so their bytes are not compared.
    const HttpReply chart = httpGet(
        port(),
        "/api/v1/chart.png?station=noaa/9414750&start=2027-07-15&days=2&sun=1&size=900x400");
    // The same picture asked of the command, written to standard output by "--chart -". Size,
    // start and days must be kept equal to those in the URL above, or the pixels differ for a
    // reason that has nothing to do with the server.
    const ChildResult chartRun =
        predict({"--station-id", "noaa/9414750", "--start", "2027-07-15", "--days", "2", "--sun",
                 "--chart", "-", "--chart-format", "png", "--chart-size", "900x400"});
    ASSERT_EQ(chartRun.status, 0) << chartRun.err;
    EXPECT_EQ(chart.status, 200) << chart.body.substr(0, 300);
    const DecodedImage served = decodePng(chart.body);
    // Two images that both failed to decode could compare equal, so the served one must first be
    // shown to hold something.
    EXPECT_FALSE(served.empty());
    EXPECT_TRUE(served == decodePng(chartRun.out));
    const HttpReply nowAnswer =
        httpGet(port(), "/api/v1/now?station=noaa/9414290&at=2027-07-15T12:00&sun=1&moon=1");
    // The time is given with --at and at= on both sides, so neither answer depends on when the
    // test runs and the bodies can be compared without removing stamps.
    const ChildResult nowRun = now({"--station-id", "noaa/9414290", "--at", "2027-07-15T12:00",
                                    "--sun", "--moon", "--format", "json"});
    EXPECT_EQ(nowAnswer.body, nowRun.out);
    const HttpReply nowAbove =
        httpGet(port(), "/api/v1/now?station=noaa/9414290&at=2027-07-15T12:00&datum=MHHW");
    EXPECT_EQ(nowAbove.body, now({"--station-id", "noaa/9414290", "--at", "2027-07-15T12:00",
                                  "--datum", "MHHW", "--format", "json"})
                                 .out);
    // The search takes no time or period, so here too the bytes are compared as they are.
    const HttpReply list = httpGet(port(), "/api/v1/stations?q=key");
    EXPECT_EQ(list.body, stations({"--search", "key", "--format", "json"}).out);
}

TEST_F(ServerEndpoints, BadRequestsGetTheirStatusAndTheCommandLinesMessage) {
    ASSERT_NE(port(), 0) << server_->err();
    // The string starts with one id and the loop adds 50 more, for i from 1 to 50, which makes 51:
    // one past the limit of 50. It is the same id each time, so the row also shows that repeated
    // ids count towards the limit.
    std::string fiftyOne = "noaa/9414290";
    for (int i = 1; i < 51; ++i) fiftyOne += ",noaa/9414290";
    // The error text is a part of the message, not the whole of it. A request that is malformed or
    // out of range gets 400, while a path or station that does not exist gets 404, even when the
    // station is named in the query. The 426 days count both ends: 365 for 2027, 31 and 29 for
    // January and February 2028, and 1 March. The limit of 8784 hours is the same 366 days times
    // 24.
    const struct {
        std::string target;
        int status;
        std::string error;
    } cases[] = {
        {"/api/v1/nothing", 404, "no such path"},
        {"/api/v1/predictions?station=noaa/9414290&days=400", 400,
         "days: must be a number from 1 to 366, not '400'"},
        {"/api/v1/predictions?station=noaa/9414290&start=2027-01-01&end=2028-03-01", 400,
         "the period from 2027-01-01 to 2028-03-01 is 426 days; at most 366"},
        {"/api/v1/predictions?station=noaa/9414290&hours=9000", 400,
         "hours: must be a number from 1 to 8784, not '9000'"},
        {"/api/v1/predictions?station=noaa/9414290&days=2&end=2027-01-01", 400,
         "give days or end, not both"},
        {"/api/v1/predictions?station=noaa/9414290&levels=10m&format=ics", 400,
         "levels has no calendar form; use text, csv or json"},
        {"/api/v1/predictions?station=noaa/9414290&statoin=1", 400,
         "unknown parameter 'statoin' (did you mean station?)"},
        {"/api/v1/predictions?station=noaa/9414290&days=1&days=2", 400,
         "days is given more than once"},
        {"/api/v1/predictions?station=" + fiftyOne, 400, "at most 50 stations in one request"},
        {"/api/v1/predictions?days=2", 400, "give station=ID"},
        {"/api/v1/predictions?station=noaa/9414290&datum=LWD", 400,
         "has no datum LWD; its datums are"},
        {"/api/v1/predictions?station=noaa/9414750&datum=MSL", 400, "is a subordinate station"},
        {"/api/v1/predictions?station=noaa/9414290&datum=M%24L", 400,
         "'M$L' is not a datum's name"},
        {"/api/v1/now?station=noaa/9414290&datum=MN", 400, "not a level"},
        {"/api/v1/predictions?station=noaa/9414290&format=table", 400,
         "format: must be json, csv, ics, pdf or text, not 'table'"},
        {"/api/v1/chart.svg?station=noaa/9414290,noaa/9414750", 400, "draws one station"},
        {"/api/v1/chart.svg?station=noaa/9414290&days=40", 400, "31"},
        {"/api/v1/chart.png?station=noaa/9414290&size=10x10", 400, "size: '10x10' is not a size"},
        {"/api/v1/chart.png?station=noaa/9414290&format=svg", 400, "unknown parameter 'format'"},
        {"/api/v1/predictions?station=noaa/9414290&start=%zz", 400, "bad %-escape"},
        {"/api/v1/predictions?station=noaa/1234567", 404, "no station has the id noaa/1234567"},
        {"/api/v1/now?station=noaa/9414290&at=noon", 400, "at: 'noon' is not a date"},
        {"/api/v1/stations?within=5", 400, "within goes with near=LAT,LON"},
        {"/api/v1/stations/noaa/1234567", 404, "no station has the id noaa/1234567"},
        {"/calendar/noaa/9414290.ics?days=359", 400, "days: must be a number from 1 to 358"},
        {"/calendar/noaa/9414290", 404, "no such path"},
        // A week of minute levels is more than this server holds for one answer.
        {"/api/v1/predictions?station=noaa/9414290&start=2027-01-01&days=7&levels=1m&format=csv",
         400, "the answer would be larger than 1 MiB: ask for fewer stations"},
        {"/calendar/noaa/9414290.ics?sun=1&moon=1", 400, "the answer would be larger than 1 MiB"},
    };
    // Whatever the endpoint would have answered with, calendar, picture or CSV, its errors are
    // JSON, so one loop can check them all.
    for (const auto& c : cases) {
        const HttpReply r = httpGet(port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target << "\n" << r.body;
        EXPECT_EQ(r.header("content-type"), "application/json") << c.target;
        // With the last argument false the parser does not throw on bad JSON but returns a
        // discarded value. That value is not an object, so the next line fails with the body
        // printed.
        const Json body = Json::parse(r.body, nullptr, false);
        // This has to stop the test, since value() below throws when it is called on something
        // other than an object.
        ASSERT_TRUE(body.is_object()) << c.target << "\n" << r.body;
        // An object without an "error" member yields an empty string here, in which none of the
        // expected texts is found, so the row fails as it should.
        EXPECT_NE(body.value("error", "").find(c.error), std::string::npos) << c.target << "\n"
                                                                            << r.body;
    }
}

TEST_F(ServerEndpoints, TheLimitsOfARequestAreAnsweredBeforeItIsRead) {
    ASSERT_NE(port(), 0) << server_->err();
    // The explicit length of zero means the request has no body, so the 405 can only be about the
    // method and not about the 413 checked below.
    const HttpReply post = httpRequest(port(), "POST", "/healthz", {"Content-Length: 0"});
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(post.header("allow"), "GET, HEAD");
    // OPTIONS is among the refused methods because this server has no --cors; with that option it
    // is answered with 204, as the lifecycle tests show.
    for (const char* method : {"PUT", "DELETE", "OPTIONS", "PATCH"})
        EXPECT_EQ(httpRequest(port(), method, "/api/v1/stations").status, 405) << method;

    // Written out by hand because the request needs a body, which a GET does not normally carry.
    // Five announced bytes are enough for the 413: any body is refused, not just a large one.
    const HttpReply body = httpRaw(port(),
                                   "GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
                                   "\r\nhello");
    EXPECT_EQ(body.status, 413);
    // A chunked body announces no length, so a check of Content-Length alone would let it through.
    const HttpReply chunked = httpRaw(port(),
                                      "GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: "
                                      "chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.status, 413);

    // At the limit and past it, and far past it, where the library's own answer comes.
    const std::string longQuery = "/api/v1/stations?q=" + std::string(8 * 1024, 'a');
    // The path and "?q=" take 19 characters, so the full target has 8192 + 19 = 8211. Cut to 8192
    // it is exactly at the limit and is answered; the uncut one is past it and gets 414. Both
    // layers, the server's and the library's, must give the same status.
    EXPECT_EQ(httpGet(port(), longQuery.substr(0, 8 * 1024)).status, 200);
    EXPECT_EQ(httpGet(port(), longQuery).status, 414);
    EXPECT_EQ(httpGet(port(), "/healthz?" + std::string(200 * 1024, 'a')).status, 414);
    // With its name this header line has 16394 bytes and is refused, while the one with an 8 KiB
    // value passes. The limit lies between the two; the test does not fix the exact byte.
    const std::string bigHeader = "X-Filler: " + std::string(16 * 1024, 'b');
    EXPECT_EQ(httpGet(port(), "/healthz", {bigHeader}).status, 431);
    EXPECT_EQ(httpGet(port(), "/healthz", {"X-Filler: " + std::string(8 * 1024, 'b')}).status, 200);
}

TEST_F(ServerEndpoints, HeadGivesTheHeadersOfGetWithoutTheBody) {
    ASSERT_NE(port(), 0) << server_->err();
    for (const char* target : {"/api/v1/predictions?station=noaa/9414290&start=2027-07-15",
                               "/calendar/noaa/9414290.ics?days=5", "/"}) {
        const HttpReply get = httpGet(port(), target);
        // The connection is opened by hand and kept, since the point of the test is what comes
        // after the HEAD answer on the same socket.
        const int fd = connectTo(port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, std::string("HEAD ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n"));
        // The flag marks this as the answer to a HEAD: its Content-Length speaks of a body that is
        // never sent, and waiting for that body would stall the test.
        const HttpReply head = readReply(fd, true);
        // Nothing follows the headers: the next bytes are the next answer's.
        ASSERT_TRUE(sendAll(fd, "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
        // Had the server sent a body after the HEAD headers, those bytes would come first here and
        // would not read as the /healthz answer.
        const HttpReply after = readReply(fd);
        close(fd);
        EXPECT_EQ(head.status, 200) << target;
        // The length is that of the body a GET receives, not zero, so a client can learn the size
        // without fetching it.
        EXPECT_EQ(head.header("content-length"), std::to_string(get.body.size())) << target;
        EXPECT_EQ(head.header("content-type"), get.header("content-type")) << target;
        EXPECT_EQ(after.status, 200) << target;
        // The opening of the JSON object up to the space after the colon is 11 characters, which
        // is enough to tell it from the start of a page or calendar.
        EXPECT_EQ(after.body.substr(0, 11), "{\"status\": ") << target;
    }
}

TEST_F(ServerEndpoints, CalendarValidatorsComeFromItsBytesAndAnswer304) {
    ASSERT_NE(port(), 0) << server_->err();
    const std::string target = "/calendar/noaa/9414290.ics?days=30&moon=1";
    const HttpReply first = httpGet(port(), target);
    const HttpReply second = httpGet(port(), target);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, second.body);  // the stamp is the data's, not the clock's
    const std::string tag = first.header("etag");
    // The tag is 16 hex digits in quotes and without a W/ prefix, which in HTTP makes it a strong
    // validator: equal tags promise equal bytes.
    EXPECT_TRUE(std::regex_match(tag, std::regex("\"[0-9a-f]{16}\""))) << tag;
    EXPECT_EQ(second.header("etag"), tag);
    // One more day changes the content, so it must change the tag as well; otherwise a client
    // would keep the shorter calendar.
    EXPECT_NE(httpGet(port(), "/calendar/noaa/9414290.ics?days=31&moon=1").header("etag"), tag);
    EXPECT_EQ(first.header("cache-control"), "public, max-age=3600");
    const std::string modified = first.header("last-modified");
    // The date must have the fixed form HTTP uses, such as "Thu, 01 Jan 1970 00:00:00 GMT". It is
    // sent back unchanged further down, so the server must also be able to read what it writes.
    EXPECT_TRUE(std::regex_match(
        modified,
        std::regex("[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} GMT")))
        << modified;

    // If-None-Match may carry a list. The matching tag stands second, behind a weak one that does
    // not match, so a server that looked only at the first entry would fail here.
    const HttpReply same = httpGet(port(), target, {"If-None-Match: W/\"x\", " + tag});
    EXPECT_EQ(same.status, 304);
    EXPECT_EQ(same.body, "");
    EXPECT_EQ(same.header("etag"), tag);
    EXPECT_EQ(httpGet(port(), target, {"If-None-Match: \"0000000000000000\""}).status, 200);
    // A date equal to Last-Modified counts as not modified since. The older date that follows must
    // bring the whole calendar again.
    EXPECT_EQ(httpGet(port(), target, {"If-Modified-Since: " + modified}).status, 304);
    EXPECT_EQ(httpGet(port(), target, {"If-Modified-Since: Thu, 01 Jan 1970 00:00:00 GMT"}).status,
              200);
    // The events of the feed are those of any other period that holds them.
    const size_t uid = first.body.find("UID:");
    ASSERT_NE(uid, std::string::npos);
    // Takes the line from "UID:" up to its CRLF, the line end of the calendar format. The
    // identifier must not depend on the length of the period, or a subscribed calendar would show
    // the same tide twice once the feed is asked for with other days.
    const std::string firstUid = first.body.substr(uid, first.body.find("\r\n", uid) - uid);
    EXPECT_NE(httpGet(port(), "/calendar/noaa/9414290.ics?days=300&moon=1").body.find(firstUid),
              std::string::npos);
}

TEST_F(ServerEndpoints, EachRequestIsALogLineAndCountedInTheMetrics) {
    ASSERT_NE(port(), 0) << server_->err();
    // The query holds an encoded quote and newline. In the log they have to stay encoded, since
    // decoded they would end the quoted request early or split the entry into two lines.
    httpGet(port(), "/api/v1/stations?q=%22quoted%22%0A");
    // Refused by the library before its headers are read: still a line, with what is known.
    EXPECT_EQ(
        httpGet(port(), "/healthz?refused", {"X-Filler: " + std::string(100 * 1024, 'c')}).status,
        431);
    httpGet(port(), "/no/such/thing");
    // A request's line is written when the library has closed its connection, which may be
    // after the next request has been answered on another thread.
    ASSERT_TRUE(
        server_->waitForErr("\"GET /no/such/thing HTTP/1.1\" 404 ", std::chrono::seconds(10)));
    // For this request the method, version, status and size are each logged as a dash, although
    // the client did receive a 431.
    ASSERT_TRUE(server_->waitForErr("\"- /healthz?refused -\" - -\n", std::chrono::seconds(10)))
        << server_->err();
    ASSERT_TRUE(server_->waitForErr("%0A HTTP/1.1\" 200 ", std::chrono::seconds(10)))
        << server_->err();
    // The copy is taken only after all three lines were seen, because the searches below do not
    // wait.
    const std::string log = server_->err();
    // An entry has the client's address, two dashes, the time in UTC, the quoted request, the
    // status and the size. The leading newline ties the match to the start of a line.
    EXPECT_TRUE(std::regex_search(
        log, std::regex("\n127\\.0\\.0\\.1 - - \\[\\d{2}/[A-Z][a-z]{2}/\\d{4}:\\d{2}:\\d{2}:\\d{2} "
                        "\\+0000\\] \"GET /api/v1/stations\\?q=%22quoted%22%0A HTTP/1\\.1\" 200 "
                        "\\d+\n")))
        << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("\n127\\.0\\.0\\.1 - - \\[[^\\]]+\\] \"- "
                                                  "/healthz\\?refused -\" - -\n")))
        << log;
    const std::string metrics = httpGet(port(), "/metrics").body;
    // A path the server does not know is counted under the label "unknown" and not under its own
    // text, so made-up paths do not each add a series. The [1-9] matches the first digit of any
    // count above zero.
    EXPECT_TRUE(std::regex_search(
        metrics,
        std::regex("tidewatch_http_requests_total\\{endpoint=\"unknown\",status=\"404\"\\} "
                   "[1-9]")))
        << metrics;
    // The +Inf bucket of a Prometheus histogram counts every observation, so it is above zero
    // however long the request took.
    EXPECT_TRUE(std::regex_search(
        metrics,
        std::regex("tidewatch_http_request_duration_seconds_bucket\\{endpoint=\"stations\","
                   "le=\"\\+Inf\"\\} [1-9]")))
        << metrics;
    EXPECT_NE(metrics.find("# TYPE tidewatch_http_request_duration_seconds histogram"),
              std::string::npos);
}

TEST_F(ServerEndpoints, ThePageIsTheSameWhateverItsQueryAndAllowsOnlyItsOwnFiles) {
    ASSERT_NE(port(), 0) << server_->err();
    const HttpReply page = httpGet(port(), "/");
    // The query decodes to a script element. The server must not place it in the page, so the body
    // has to equal that of the plain page.
    const HttpReply withQuery = httpGet(port(), "/?q=%3Cscript%3Ealert(1)%3C/script%3E");
    EXPECT_EQ(withQuery.body, page.body);
    const std::string policy = page.header("content-security-policy");
    // Scripts and requests are limited to the page's own origin. With no unsafe-inline in the
    // policy the page has to keep its script in /page.js; moving code into the HTML would stop it
    // from running.
    EXPECT_NE(policy.find("script-src 'self'"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos) << policy;
    EXPECT_NE(policy.find("connect-src 'self'"), std::string::npos) << policy;
    // The paths try to climb out directly, from behind a served file and with encoded dots, and
    // then ask for names close to real ones. Each is simply a path that does not exist.
    for (const char* target : {"/../CMakeLists.txt", "/page.js/../../etc/passwd", "/%2e%2e/data",
                               "/STATIONS.csv", "/index.htm"})
        EXPECT_EQ(httpGet(port(), target).status, 404) << target;
}

}  // namespace
}  // namespace tw::test
