#pragma once
// The system's zone database (/usr/share/zoneinfo, through date/tz), loaded once for every
// request that asks for local time. The library reads it as zones are first asked for, which
// is not safe from several threads at once: every lookup goes through here.
#include <date/tz.h>

#include <string>
#include <thread>

namespace tw {

class ZoneDatabase {
  public:
    // loadNow: the database lists all its zones when first asked for one, a walk through the
    // whole of /usr/share/zoneinfo; this starts it on a thread of its own, to run while the
    // stations are read. Joined when the object goes.
    explicit ZoneDatabase(bool loadNow = false);

    // nullptr when the zone is not in the database.
    const date::time_zone* find(const std::string& name) const;

  private:
    std::jthread loading_;
};

}  // namespace tw
