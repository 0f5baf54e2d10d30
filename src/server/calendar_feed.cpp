/*
 * Builds a station's calendar as a report in ICS form and answers it with validators, so that a
 * subscriber polling again can get a short 304. The query sets the days ahead and the sun and moon
 * events, and the station's local date fixes the period. The report is always run in full, because
 * the entity tag is a hash of its bytes; a 304 saves the transfer, not the work. The tag and date
 * helpers are also declared in the header for use elsewhere.
 */
#include "server/calendar_feed.h"

#include <date/date.h>

#include <array>

#include "common/number_text.h"
#include "reports/report_run.h"
#include "server/capped_sink.h"
#include "server/http_answers.h"
#include "server/query_parameters.h"

namespace tw {

namespace {

// How often a subscriber should fetch the calendar again, and how long a copy stays fresh.
constexpr std::chrono::minutes REFRESH_INTERVAL{12 * 60};
// Sent with the full answer and the 304 alike, so a revalidated copy stays fresh for another hour
// (3600 seconds).
const char* const CACHE_CONTROL = "public, max-age=3600";

// The defaults are what a subscription address with no query gets: the longest period, without sun
// or moon.
struct FeedQuery {
    int daysAhead = MAX_CALENDAR_DAYS_AHEAD;
    bool sun = false;
    bool moon = false;
};

// checkDays does the parsing and this adds the feed's own limit, so 359 is refused here. Both
// failures get one message that names the feed's range.
Checked<int> checkDaysAhead(std::string_view text) {
    const Checked<int> days = checkDays(text);
    if (!days.value || *days.value > MAX_CALENDAR_DAYS_AHEAD)
        return {std::nullopt, "must be a number from 1 to " +
                                  std::to_string(MAX_CALENDAR_DAYS_AHEAD) + ", not '" +
                                  safeText(text) + "'"};
    return days;
}

// Each row pairs a parameter name with a setter that checks the text and stores it in its
// FeedQuery field; a new parameter needs a row and a field.
const std::array<ParameterRow<FeedQuery>, 3> FEED_PARAMETERS = {{
    {"days",
     [](FeedQuery& q, const std::string& v) { return take(checkDaysAhead(v), q.daysAhead); }},
    {"sun", [](FeedQuery& q, const std::string& v) { return take(checkFlag(v), q.sun); }},
    {"moon", [](FeedQuery& q, const std::string& v) { return take(checkFlag(v), q.moon); }},
}};

using std::chrono::sys_seconds;

// The answer that says the copy the client holds is still the calendar.
HttpAnswer notModified(const std::string& tag, sys_seconds modified) {
    // A 304 has no body and so no Content-Type, but repeats the validators and cache lifetime for
    // the copy the client keeps.
    HttpAnswer answer;
    answer.status = 304;
    answer.headers = {
        {"ETag", tag}, {"Last-Modified", httpDate(modified)}, {"Cache-Control", CACHE_CONTROL}};
    return answer;
}

}  // namespace

std::string entityTag(std::string_view bytes) {
    // FNV-1a: stable across builds and machines, unlike std::hash.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would flip the high bits and make the tag depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static const char* const HEX = "0123456789abcdef";
    std::string tag = "\"";
    // Goes from the top four bits down to the lowest, keeping leading zeros, so the tag has 16
    // digits at any value. Empty input gives "cbf29ce484222325", the starting hash.
    for (int shift = 60; shift >= 0; shift -= 4) tag += HEX[(hash >> shift) & 15];
    return tag + "\"";
}

// Walks the list comma by comma, trimming blanks. For W/"ab", "cd" it compares "ab" and then "cd",
// quotes included. Splitting at commas suits tags from entityTag, which hold only hex digits
// between their quotes.
bool matchesEntityTag(std::string_view ifNoneMatch, const std::string& tag) {
    size_t from = 0;
    while (from < ifNoneMatch.size()) {
        const size_t comma = ifNoneMatch.find(',', from);
        std::string_view one = ifNoneMatch.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
        while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
        if (one == "*") return true;
        // If-None-Match uses weak comparison, so a weak form matches the strong tag with the same
        // text.
        if (one.starts_with("W/")) one.remove_prefix(2);
        if (one == tag) return true;
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return false;
}

// Takes whole seconds because %S would print decimals for a finer time. GMT is literal text, right
// because sys_seconds counts in UTC.
std::string httpDate(sys_seconds t) {
    return date::format("%a, %d %b %Y %H:%M:%S GMT", t);
}

std::optional<sys_seconds> parseHttpDate(std::string_view text) {
    // "Thu, 15 Jul 2027 07:00:00 GMT", the form every client sends today.
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fixed length comes first so that the substr offsets below stay within the text. The
    // weekday name is not compared with the date.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT")
        return std::nullopt;
    const std::optional<int> day = plainWholeNumber(text.substr(5, 2));
    const std::optional<int> year = plainWholeNumber(text.substr(12, 4));
    const std::optional<int> hour = plainWholeNumber(text.substr(17, 2));
    const std::optional<int> minute = plainWholeNumber(text.substr(20, 2));
    const std::optional<int> second = plainWholeNumber(text.substr(23, 2));
    unsigned month = 0;
    for (unsigned m = 0; m < 12; ++m)
        if (text.substr(8, 3) == MONTHS[m]) month = m + 1;
    // Second 60 is let through for a leap second and carries over: 23:59:60 becomes 00:00:00 of
    // the next day.
    if (!day || !year || !hour || !minute || !second || month == 0 || text[7] != ' ' ||
        text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':' || *hour > 23 ||
        *minute > 59 || *second > 60)
        return std::nullopt;
    const date::year_month_day ymd{date::year{*year}, date::month{month},
                                   date::day{static_cast<unsigned>(*day)}};
    // Refuses days the month does not have, such as 31 Feb, which would otherwise still convert to
    // some date.
    if (!ymd.ok()) return std::nullopt;
    return date::sys_days{ymd} + std::chrono::hours{*hour} + std::chrono::minutes{*minute} +
           std::chrono::seconds{*second};
}

// Bad parameters and an oversized calendar are answered here with 400; a RequestFailure from
// choosing the station, or any other from the report, is left to the caller.
HttpAnswer calendarFeedAnswer(const RouteCall& call) {
    FeedQuery q;
    if (std::string error = applyParameters(FEED_PARAMETERS, call.target.query, q); !error.empty())
        return errorAnswer(400, error);
    const ForecastContext& forecast = call.service.forecast;
    StationChoice choice;
    choice.stationId = call.id;
    const std::vector<ChosenStation> chosen = chooseStations(forecast, choice);
    const StationClock clock(TimeScale::LOCAL, chosen.front().station, forecast.zones);
    const date::local_days today = clock.today();
    // The calendar moves on at the station's midnight: it changed then, or when the data did.
    const sys_seconds modified =
        std::max(call.service.dataModified,
                 std::chrono::time_point_cast<std::chrono::seconds>(clock.startOfDay(today)));

    ReportRequest report;
    report.format = OutputFormat::ICS;
    ForecastRequest& f = report.forecast;
    f.stations = choice;
    f.start = TimeChoice{TimeChoice::Kind::DATE,
                         date::year_month_day{today - date::days{CALENDAR_DAYS_BACK}},
                         {},
                         {}};
    // The week back, today and the days ahead: 7 + 1 + 358 = 366 by default, 38 for days=30.
    f.days = CALENDAR_DAYS_BACK + 1 + q.daysAhead;
    f.sun = q.sun;
    f.moon = q.moon;
    f.jobs = 1;
    // Stamped with modified, not the present moment, so that requests on the same station day give
    // the same bytes and therefore the same tag.
    report.calendarStamp = std::chrono::time_point_cast<std::chrono::minutes>(modified);
    report.calendarRefresh = REFRESH_INTERVAL;
    CappedSink sink(call.service.maxAnswerBytes);
    try {
        runReport(forecast, report, sink);
    } catch (const RequestFailure&) {
        if (sink.overflowed()) return errorAnswer(400, sink.tooLarge());
        throw;
    }
    std::string body = sink.take();
    const std::string tag = entityTag(body);

    // If-None-Match takes precedence: when it is present but does not match, the full calendar is
    // sent without looking at If-Modified-Since. A missing or unreadable date also leads to the
    // full answer.
    const std::string ifNoneMatch = headerValue(call.http, "If-None-Match");
    if (!ifNoneMatch.empty()) {
        if (matchesEntityTag(ifNoneMatch, tag)) return notModified(tag, modified);
    } else if (const std::optional<sys_seconds> since =
                   parseHttpDate(headerValue(call.http, "If-Modified-Since"));
               since && modified <= *since) {
        return notModified(tag, modified);
    }
    HttpAnswer answer = bytesAnswer(200, "text/calendar; charset=utf-8", std::move(body));
    answer.headers.emplace_back("ETag", tag);
    answer.headers.emplace_back("Last-Modified", httpDate(modified));
    answer.headers.emplace_back("Cache-Control", CACHE_CONTROL);
    return answer;
}

}  // namespace tw
