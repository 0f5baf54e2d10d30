#pragma once
// The ephemeris library's daily rise/set estimates for a run of UT days, asked for by many
// stations' threads at once. Nine tenths of a call is the nutation behind the library's
// sidereal time, which it keeps for the last day it was asked about; the calls are made under
// the library's lock, so the requests waiting for it are served together, day by day, and each
// day's nutation is worked out once for all of them. A station asks before its other work and
// takes the estimates after it, so that the stations running meanwhile are served in one go.
// The estimates are the library's own, whoever serves them and in whatever order.
#include <vector>

#include "almanac/ephemeris_table.h"
#include "almanac/horizon_crossings.h"
#include "almanac/observer.h"

namespace tw {

class RiseSetRequest {
  public:
    // midnights: UT Julian days, ascending; horizon: the altitude of the body's centre at
    // rising. The table must outlive the request.
    RiseSetRequest(const EphemerisTable& table, const Observer& place,
                   std::vector<double> midnights, double horizon);
    // Withdrawn if no one has begun to serve it, else waits for its server.
    ~RiseSetRequest();
    RiseSetRequest(const RiseSetRequest&) = delete;
    RiseSetRequest& operator=(const RiseSetRequest&) = delete;

    const std::vector<double>& midnights() const { return midnights_; }
    // One estimate for each midnight: served by this thread, with every request waiting, or
    // by another thread that did so meanwhile. Once.
    std::vector<DailyRiseSet> take();

  private:
    friend struct RiseSetServing;
    const EphemerisTable& table_;
    Observer place_;
    std::vector<double> midnights_;
    double horizon_;
    std::vector<DailyRiseSet> days_;  // filled in by whoever serves
    size_t next_ = 0;                 // the first midnight not served
    bool served_ = false;             // under the desk's mutex
};

}  // namespace tw
