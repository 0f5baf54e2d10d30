#pragma once
// /calendar/{id}.ics: a calendar to subscribe to, from a week back to days ahead, its validators
// made from its bytes and its data, never from the clock of the answer.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "modules/http_module.h"
#include "server/service_context.h"

namespace tw {

inline constexpr int CALENDAR_DAYS_BACK = 7;
inline constexpr int MAX_CALENDAR_DAYS_AHEAD = 358;  // with the week back and today: 366 days

HttpAnswer calendarFeedAnswer(const RouteCall& call);

// A strong validator of bytes: "\"" 16 hex digits "\"".
std::string entityTag(std::string_view bytes);
// Whether If-None-Match (a list, weak forms and * included) names tag.
bool matchesEntityTag(std::string_view ifNoneMatch, const std::string& tag);
// "Thu, 15 Jul 2027 07:00:00 GMT"
std::string httpDate(std::chrono::sys_seconds t);
// An HTTP date as clients send it; empty when the text is none.
std::optional<std::chrono::sys_seconds> parseHttpDate(std::string_view text);

}  // namespace tw
