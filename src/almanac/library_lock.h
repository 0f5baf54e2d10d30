#pragma once
// libnova keeps the last nutation it computed in static variables, and its sidereal time,
// equatorial places and rise/set routine all go through them: the library is not safe to call
// from two threads at once. Every call that can run in a station's thread takes this lock;
// the per-station work in between reads only tables made beforehand; the daily rise/set
// estimates, most of what the stations ask of it, are served in batches (rise_set_request.h).
// Recursive: the rise/set routine, called under the lock, reads a table whose ends ask the
// library again.
#include <mutex>

namespace tw {

std::recursive_mutex& ephemerisLibraryLock();

}  // namespace tw
