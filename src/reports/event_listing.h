#pragma once
// What stands around the rows of a station's text listing: the day notes before their day's
// first row, the time zone named where the offset in force changes, the heading before the
// first row, and the notes left after the last.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forecast/station_almanac.h"
#include "forecast/station_clock.h"

namespace tw {

class EventListing {
  public:
    EventListing(const std::vector<DayNote>& notes, std::string heading)
        : notes_(notes), heading_(std::move(heading)) {}

    // What comes before the row of an event at t.
    void beforeRow(std::string& out, const CivilTime& t);
    // The notes after the last row.
    void finish(std::string& out);

  private:
    void notesBy(std::string& out, const CivilTime& t);

    const std::vector<DayNote>& notes_;
    const std::string heading_;
    std::string zone_;
    std::optional<CivilTime> zoneOf_;  // the time zone was named for
    bool headed_ = false;
    size_t note_ = 0;
};

}  // namespace tw
