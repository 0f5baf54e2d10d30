#pragma once
// Work shared by the stations of one request. Stations on one reference station share its
// hourly series; those whose high- and low-water time differences are equal as well share the
// search, since a station's height ratios and differences never steer it: they only scale and
// shift the heights it found.
#include <string>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/substation_record.h"
#include "common/tide_event_list.h"
#include "engine/engine_state.h"
#include "engine/extra_constituents.h"
#include "engine/tide_engine.h"
#include "files/data_directory.h"

namespace tw {

// Day count, arguments, the reference station's constants and its hourly series in state: the
// engine up to the search. With every row asked for, the companion file's constants join the
// slots' (companions, when given, says which stems have one). False when a file cannot be read;
// failed, when given, then names it.
bool prepareReference(const ProgramTables& tables, const PredictionRequest& request,
                      const std::string& referenceStem, const DataDirectory& data,
                      EngineState& state, ReferenceFile* failed = nullptr,
                      const CompanionFiles* companions = nullptr);

// The search on a prepared state for one pair of time differences, with the reference
// station's own heights; returns the number of events found. The hourly series stays, so the
// state serves further searches.
int searchForTimeOffsets(const ProgramTables& tables, EngineState& state,
                         StationTimeOffsets offsets, TideEventList& searched);

// A station's finished list from a search for its time differences: the list runTideEngine
// gives for the station.
void stationEventList(const PredictionRequest& request, const SubstationRecord& station,
                      StationTimeOffsets offsets, const TideEventList& searched, int found,
                      TideEventList& events);

}  // namespace tw
