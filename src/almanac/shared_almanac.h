#pragma once
// What the stations of one request share: the sun's and moon's places and the phases over the
// span of all their periods, made once and read by every station and thread.
#include <memory>
#include <optional>
#include <vector>

#include "almanac/almanac_event.h"
#include "almanac/ephemeris_table.h"
#include "almanac/observer.h"
#include "almanac/rise_set_request.h"

namespace tw {

struct AlmanacChoice {
    bool sun = false;
    bool moon = false;    // rises, sets and the four phases
    bool phases = false;  // the four phases alone
};

// One station's share of the ephemeris library, asked for before the station's other work and
// taken by events(): the stations that ask meanwhile are served with it (see RiseSetRequest).
struct AlmanacAsk {
    Observer place;
    UtcInterval interval;
    std::unique_ptr<RiseSetRequest> sun;
    std::unique_ptr<RiseSetRequest> moon;
};

class SharedAlmanac {
  public:
    // span: covers every station's period (their days start at different instants).
    SharedAlmanac(UtcInterval span, AlmanacChoice choice);

    AlmanacChoice choice() const { return choice_; }
    // The chosen events of one station in its interval, in time order.
    std::vector<AlmanacEvent> events(const Observer& place, UtcInterval interval) const;
    // The same in two steps; the events of an ask are taken once.
    AlmanacAsk ask(const Observer& place, UtcInterval interval) const;
    std::vector<AlmanacEvent> events(AlmanacAsk& asked) const;
    // With the sun chosen: whether it is above its rising altitude at an instant of the span.
    bool sunIsUp(const Observer& place, UtcTime time) const;

  private:
    AlmanacChoice choice_;
    std::optional<EphemerisTable> sun_;
    std::optional<EphemerisTable> moon_;
    std::vector<AlmanacEvent> phases_;
};

}  // namespace tw
