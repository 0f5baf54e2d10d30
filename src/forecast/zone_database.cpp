#include "forecast/zone_database.h"

#include <mutex>
#include <system_error>

namespace tw {

namespace {

// The library's own state is one for the process, so its guard is too.
std::mutex& zoneLookup() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

ZoneDatabase::ZoneDatabase(bool loadNow) {
    if (!loadNow) return;
    try {
        loading_ = std::jthread([] {
            // Under the lock of the lookups, which wait for it and then read what it made.
            const std::lock_guard<std::mutex> lock(zoneLookup());
            try {
                date::get_tzdb();
            } catch (const std::exception&) {
                // The first zone asked for reports it.
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first lookup loads it.
    }
}

const date::time_zone* ZoneDatabase::find(const std::string& name) const {
    try {
        const std::lock_guard<std::mutex> lock(zoneLookup());
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace tw
