#pragma once
// The high and low waters of one station over a whole period: one engine run per chunk, their
// events joined where the runs meet, and the engine's state of each run kept for the water
// level between the events.
#include <memory>
#include <optional>
#include <vector>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "engine/engine_state.h"
#include "engine/tide_engine.h"
#include "files/data_directory.h"
#include "forecast/forecast_request.h"
#include "forecast/kept_runs.h"
#include "forecast/prediction_event.h"
#include "forecast/prediction_period.h"
#include "stations/station_catalogue.h"

namespace tw {

// The events of one run, from its first complete instant to its last, in time order.
struct ChunkEvents {
    EngineChunk chunk;
    std::vector<PredictionEvent> events;
};

// Each run gives the events of its own instants [from, to). Where two runs meet, the same high
// water can come out a minute apart in each (their astronomical arguments are those of
// different days): one found on both sides of the join is taken once, one found on neither is
// taken from the earlier run. Highs and lows alternate in every run, which shows both cases.
std::vector<PredictionEvent> joinChunkEvents(const std::vector<ChunkEvents>& runs);

// The request the engine reads for one run of a station, in feet.
PredictionRequest engineRequest(const CatalogueStation& station, CalendarDate start, int16_t days);

// Throws RequestFailure (damaged data): that file of the reference station of stem cannot be
// read.
[[noreturn]] void failUnreadableConstants(const CatalogueStation& station, const std::string& stem,
                                          ReferenceFile file = ReferenceFile::CONSTANTS);

class ReferenceReuse;

// One engine run for the station, or its share of the work of the request's other stations
// where reuse is given, with the rows the request asks for. Throws RequestFailure (damaged data)
// when the reference station's constants cannot be read. state is the one the run leaves, except
// where a reuse that keeps no states serves it.
void runStationEngine(const ProgramTables& tables, const DataDirectory& data,
                      const CatalogueStation& station, const PredictionRequest& request,
                      EngineState& state, TideEventList& events, ReferenceReuse* reuse = nullptr,
                      const CompanionFiles* companions = nullptr);

class TideTimeline {
  public:
    // Every row the data carry is summed. Throws RequestFailure (damaged data) when the
    // reference station's constants cannot be read. Only with keepStates can harmonicFeetAt be
    // asked (the engine's state of each run is kept). reuse, when given, serves the runs (see
    // runStationEngine).
    TideTimeline(const ProgramTables& tables, const DataDirectory& data,
                 const CatalogueStation& station, const std::vector<EngineChunk>& chunks,
                 PredictUnits units, bool keepStates, ReferenceReuse* reuse = nullptr,
                 const CompanionFiles* companions = nullptr);

    // Joined, from the first run's first complete instant to the last run's last.
    const std::vector<PredictionEvent>& events() const { return events_; }
    Instant from() const { return runs_.front().chunk.from; }
    Instant to() const { return runs_.back().chunk.to; }

    // The engine's harmonic sum in feet at t (a whole minute within [from, to)), evaluated
    // with the constants of the run that t belongs to. It is the tide of the station itself
    // only where the station is a reference station.
    float harmonicFeetAt(Instant t);

  private:
    const ProgramTables& tables_;
    std::vector<KeptRun> runs_;
    std::vector<PredictionEvent> events_;
};

}  // namespace tw
