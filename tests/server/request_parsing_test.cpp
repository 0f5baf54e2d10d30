// The parts of a request that the server reads itself: the target's segments and query, the
// listen address, the validators of a calendar, the origin allowed to read the answers.
#include <gtest/gtest.h>

#include "server/api_requests.h"
#include "server/calendar_feed.h"
#include "server/listen_address.h"
#include "server/route_table.h"
#include "server/serve_options.h"

namespace tw {
namespace {

// A target is split at its slashes before its escapes are decoded, so %2F puts a slash inside a
// segment without making a new one.
TEST(RequestTarget, SegmentsAndQueryAreDecodedOnceAndAnEscapedSlashStaysInItsSegment) {
    // In the query a plus is a space, "sun" without "=" is a parameter with an empty value, and
    // the last "&" adds none, so three parameters come out.
    const ParsedTarget t = parseTarget("/calendar/noaa%2F9414290.ics?days=3&sun&q=golden+gate%21&");
    ASSERT_TRUE(t.target) << t.error;
    EXPECT_EQ(t.target->segments, (std::vector<std::string>{"calendar", "noaa/9414290.ics"}));
    ASSERT_EQ(t.target->query.size(), 3u);
    EXPECT_EQ(t.target->query[1].name, "sun");
    EXPECT_EQ(t.target->query[1].value, "");
    EXPECT_EQ(t.target->query[2].value, "golden gate!");
    // A plus in the path is a plus; a %25 is a percent sign and no more.
    EXPECT_EQ(parseTarget("/a+b/%2541").target->segments, (std::vector<std::string>{"a+b", "%41"}));
    // These are refused whole: a target that is empty, does not begin with a slash or names a
    // host, an escape that is cut short or not hexadecimal, in names as well as values, and an
    // escaped zero byte.
    for (const char* bad :
         {"", "api/v1", "http://host/", "/%zz", "/a%2", "/?q=%00", "/?q=%", "/?%g1=2"})
        EXPECT_FALSE(parseTarget(bad).target) << bad;
    // A station's id contains a slash, so a client may send it as two segments or escape it into
    // one. Both must give the same id.
    const std::optional<RouteMatch> asSegments =
        matchRoute(*parseTarget("/api/v1/stations/noaa/9414290").target);
    const std::optional<RouteMatch> asOne =
        matchRoute(*parseTarget("/api/v1/stations/noaa%2F9414290").target);
    ASSERT_TRUE(asSegments && asOne);
    EXPECT_EQ(asSegments->id, "noaa/9414290");
    EXPECT_EQ(asOne->id, "noaa/9414290");
    EXPECT_EQ(std::string(asOne->route->endpoint), "station");
    // With nothing before ".ics" there is no id, so no route matches.
    EXPECT_FALSE(matchRoute(*parseTarget("/calendar/.ics").target));
    EXPECT_FALSE(matchRoute(*parseTarget("/api/v1").target));
}

TEST(RequestTarget, APredictionQueryIsTheRequestOfTheSameOptions) {
    const std::vector<QueryParameter> query = {{"station", "noaa/9414290,9414750"},
                                               {"start", "2027-07-15T06:00Z"},
                                               {"hours", "30"},
                                               {"units", "m"},
                                               {"levels", "1h30m"},
                                               {"mark", "0.9m"},
                                               {"sun", "1"},
                                               {"moon", "0"},
                                               {"format", "csv"}};
    // The parameters arrive here already decoded, as parseTarget leaves them. The commas in
    // station are split only now.
    const ApiRequest<ReportRequest> r = predictionRequest(query);
    ASSERT_TRUE(r.request) << r.error;
    const ForecastRequest& f = r.request->forecast;
    EXPECT_EQ(f.stations.stationIds, (std::vector<std::string>{"noaa/9414290", "9414750"}));
    EXPECT_EQ(f.start.kind, TimeChoice::Kind::CLOCK_TIME);
    // The Z of the start time is an offset of zero, which is different from giving no offset.
    EXPECT_EQ(f.start.offset, std::chrono::minutes(0));
    EXPECT_EQ(f.hours, 30);
    EXPECT_EQ(f.units, UnitsChoice::METRES);
    // 1h30m is 60 + 30 = 90 minutes.
    EXPECT_EQ(f.levelsStepMinutes, 90);
    ASSERT_TRUE(f.mark);
    EXPECT_EQ(f.mark->unit, PredictUnits::METRES);
    EXPECT_TRUE(f.sun);
    // A 0 turns an option off, the same as leaving it out.
    EXPECT_FALSE(f.moon);
    // The query has no parameter for this; the request is set to one job.
    EXPECT_EQ(f.jobs, 1);
    EXPECT_EQ(r.request->format, OutputFormat::CSV);

    // The expected texts are the beginnings of messages. In the last row the escape character
    // comes back as "?", so that an echoed value cannot send control codes to a terminal.
    const struct {
        std::vector<QueryParameter> query;
        const char* error;
    } bad[] = {
        {{{"station", "a"}, {"mark", "3ft"}, {"units", "m"}},
         "mark is in ft but heights are in m; give units ft or the mark in m"},
        {{{"station", "a,,b"}}, "station: give station=ID"},
        {{{"station", "a"}, {"sun", "maybe"}}, "sun: takes 1 or 0, not 'maybe'"},
        {{{"station", "a"}, {"Station", "b"}},
         "unknown parameter 'Station' (did you mean station?)"},
        {{{"station", "a"}, {"start", "\x1b[2J"}}, "start: '?[2J' is not a date"},
    };
    for (const auto& c : bad) {
        const ApiRequest<ReportRequest> refused = predictionRequest(c.query);
        EXPECT_FALSE(refused.request) << c.error;
        EXPECT_EQ(refused.error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(ListenAddress, LoopbackUnlessAnotherAddressIsNamed) {
    const struct {
        const char* text;
        const char* host;
        int port;
        bool ipv6;
    } good[] = {
        {"8080", "127.0.0.1", 8080, false},           {"127.0.0.1:0", "127.0.0.1", 0, false},
        {"localhost:9000", "127.0.0.1", 9000, false}, {"[::1]:8080", "::1", 8080, true},
        {"0.0.0.0:80", "0.0.0.0", 80, false},
    };
    for (const auto& c : good) {
        const Checked<ListenAddress> a = checkListenAddress(c.text);
        ASSERT_TRUE(a.value) << c.text << ": " << a.error;
        EXPECT_EQ(a.value->host, c.host);
        EXPECT_EQ(a.value->port, c.port);
        EXPECT_EQ(a.value->ipv6, c.ipv6);
    }
    EXPECT_EQ(ListenAddress{}.host, "127.0.0.1");
    // Names other than localhost are refused, as are an address without a port, an IPv6 address
    // without brackets, where the port could not be told apart, and ports beyond 65535, below 0 or
    // with a letter in them.
    for (const char* bad : {"", ":", "host:80", "example.org:80", "1.2.3.4:65536", "[::1]",
                            "::1:80", "1.2.3.4:-1", "1.2.3.4:8o"})
        EXPECT_FALSE(checkListenAddress(bad).value) << bad;
}

TEST(CalendarValidators, TagsDatesAndOrigins) {
    // The tag depends on the text alone: equal texts share a tag, and one more space at the end
    // changes it.
    const std::string tag = entityTag("BEGIN:VCALENDAR");
    EXPECT_EQ(tag, entityTag("BEGIN:VCALENDAR"));
    EXPECT_NE(tag, entityTag("BEGIN:VCALENDAR "));
    EXPECT_TRUE(matchesEntityTag(tag, tag));
    // The header may list several tags, and a W/ before one does not prevent a match.
    EXPECT_TRUE(matchesEntityTag("\"a\", W/" + tag, tag));
    EXPECT_TRUE(matchesEntityTag("*", tag));
    EXPECT_FALSE(matchesEntityTag("\"a\"", tag));

    const std::chrono::sys_seconds t =
        date::sys_days{date::July / 15 / 2027} + std::chrono::hours(7);
    EXPECT_EQ(httpDate(t), "Thu, 15 Jul 2027 07:00:00 GMT");
    EXPECT_EQ(parseHttpDate(httpDate(t)), t);
    // A date must exist, be in GMT and have the one form that httpDate writes; the older form with
    // the full weekday is not read.
    for (const char* bad : {"", "Thu, 31 Feb 2027 07:00:00 GMT", "Thu, 15 Jul 2027 07:00:00 UTC",
                            "Thursday, 15-Jul-27 07:00:00 GMT"})
        EXPECT_FALSE(parseHttpDate(bad)) << bad;

    // An origin is "*" or a scheme and host with an optional port.
    for (const char* origin :
         {"*", "https://example.org", "http://localhost:3000", "http://[::1]:80"})
        EXPECT_TRUE(checkCorsOrigin(origin).value) << origin;
    // A path is not part of an origin. A line break must be refused because the value goes into a
    // reply header, where it would begin another header.
    for (const char* origin : {"", "example.org", "https://", "https://a.org/path",
                               "https://a.org\r\nSet-Cookie: x", "javascript:alert(1)"})
        EXPECT_FALSE(checkCorsOrigin(origin).value) << origin;
}

}  // namespace
}  // namespace tw
