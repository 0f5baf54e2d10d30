/*
 * Writes a run of days without some rise or set as one line: the first date, the last if there are
 * more, and the reason.
 */
#include "reports/day_note_lines.h"

namespace tw {

namespace {

const char* dayNoteText(DayNoteKind kind) {
    switch (kind) {
        case DayNoteKind::SUN_UP_ALL_DAY:
            return "the sun does not set (polar day)";
        case DayNoteKind::SUN_DOWN_ALL_DAY:
            return "the sun does not rise (polar night)";
        case DayNoteKind::NO_MOONRISE:
            return "no moonrise";
        case DayNoteKind::NO_MOONSET:
            // Leaves the switch for the return below it, so that the function returns a text
            // whatever the value.
            break;
    }
    return "no moonset";
}

}  // namespace

std::string dayNoteLine(const DayNote& n) {
    std::string line = date::format("%F", n.first);
    // The first day counts as one of the run: 3 days from 2027-07-20 end on 2027-07-22.
    if (n.days > 1) line += " to " + date::format("%F", n.first + date::days(n.days - 1));
    return line + "  " + dayNoteText(n.kind) + "\n";
}

}  // namespace tw
