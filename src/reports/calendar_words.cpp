#include "reports/calendar_words.h"

namespace tw {

namespace {

struct Names {
    const char* brief;
    const char* full;
};

// date::weekday counts from Sunday.
constexpr Names WEEKDAYS[] = {
    {"Sun", "Sunday"},   {"Mon", "Monday"}, {"Tue", "Tuesday"},  {"Wed", "Wednesday"},
    {"Thu", "Thursday"}, {"Fri", "Friday"}, {"Sat", "Saturday"},
};

constexpr Names MONTHS[] = {
    {"Jan", "January"},   {"Feb", "February"}, {"Mar", "March"},    {"Apr", "April"},
    {"May", "May"},       {"Jun", "June"},     {"Jul", "July"},     {"Aug", "August"},
    {"Sep", "September"}, {"Oct", "October"},  {"Nov", "November"}, {"Dec", "December"},
};

}  // namespace

const char* weekdayName(date::weekday day, bool full) {
    const Names& n = WEEKDAYS[day.c_encoding()];
    return full ? n.full : n.brief;
}

const char* monthName(date::month month, bool full) {
    const Names& n = MONTHS[static_cast<unsigned>(month) - 1];
    return full ? n.full : n.brief;
}

std::string dayWithYearText(date::local_days day) {
    const date::year_month_day ymd(day);
    return std::string(weekdayName(date::weekday(day))) + " " +
           std::to_string(static_cast<unsigned>(ymd.day())) + " " + monthName(ymd.month()) + " " +
           std::to_string(static_cast<int>(ymd.year()));
}

std::string monthTitleText(date::year_month month) {
    return std::string(monthName(month.month(), true)) + " " +
           std::to_string(static_cast<int>(month.year()));
}

}  // namespace tw
