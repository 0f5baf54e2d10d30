#pragma once
// The work that the stations of one request share where that is exact (see
// engine/shared_search.h), on every worker at once: a reference station's engine state
// prepared once for each engine request, and its search once for each pair of time
// differences. Made by the first station that needs it, read by the others, and let go when
// the last station of that reference station is done.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/tide_event_list.h"
#include "engine/engine_state.h"
#include "engine/extra_constituents.h"
#include "engine/tide_engine.h"
#include "files/data_directory.h"

namespace tw {

class ReferenceReuse {
  public:
    // stems: the reference station of each station that will run, one entry a station;
    // keepStates: the state each search leaves, which water levels and marks evaluate;
    // companions, when given, which stems have a companion file.
    ReferenceReuse(const std::vector<std::string>& stems, bool keepStates,
                   const CompanionFiles* companions = nullptr);

    struct Search {
        StationTimeOffsets offsets;
        int found = 0;
        std::unique_ptr<TideEventList> events;  // with the reference's own heights
        std::unique_ptr<EngineState> state;     // as the search left it, when kept
    };

    // The search for these time differences on the reference's state for this request;
    // nullptr when a file of the reference cannot be read, failed then naming it. Valid until
    // the station's stationDone.
    const Search* search(const ProgramTables& tables, const DataDirectory& data,
                         const std::string& stem, const PredictionRequest& request,
                         StationTimeOffsets offsets, ReferenceFile& failed);
    // After each station's run, whatever its outcome.
    void stationDone(const std::string& stem);

  private:
    struct Prepared {
        std::mutex mutex;  // held while it is prepared, not while it is searched
        std::condition_variable searched;
        bool done = false;
        bool ok = false;  // the constants could be read
        ReferenceFile failed = ReferenceFile::CONSTANTS;
        std::unique_ptr<EngineState> state;
        std::deque<Search> searches;  // stays where it is as it grows; events set when made
    };
    using Key =
        std::tuple<std::string, int16_t, int16_t, int16_t, int16_t, ConstituentRows, QuadrantOfQ>;
    std::mutex mutex_;
    std::map<Key, std::unique_ptr<Prepared>> prepared_;
    std::map<std::string, size_t> stationsLeft_;
    bool keepStates_;
    const CompanionFiles* companions_;
};

}  // namespace tw
