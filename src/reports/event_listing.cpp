#include "reports/event_listing.h"

#include "reports/day_note_lines.h"

namespace tw {

void EventListing::notesBy(std::string& out, const CivilTime& t) {
    while (note_ < notes_.size() && notes_[note_].first <= civilDay(t))
        out += dayNoteLine(notes_[note_++]);
}

void EventListing::beforeRow(std::string& out, const CivilTime& t) {
    // A day's note stands before the day's first event.
    if (headed_) notesBy(out, t);
    // The zone is named once for each offset in force, daylight saving or not.
    if (!zoneOf_ || zoneOf_->offset != t.offset || zoneOf_->abbreviation != t.abbreviation) {
        zoneOf_ = t;
        if (zoneLabel(t) != zone_) {
            zone_ = zoneLabel(t);
            out += "Times in " + zone_ + "\n";
        }
    }
    if (!headed_) {
        out += heading_;
        headed_ = true;
    }
    notesBy(out, t);
}

void EventListing::finish(std::string& out) {
    while (note_ < notes_.size()) out += dayNoteLine(notes_[note_++]);
}

}  // namespace tw
