#pragma once
// Every record of the program, created once and passed by reference; no mutable globals.
#include <array>
#include <string>

#include "catalogue/notes_file.h"
#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/substation_record.h"
#include "common/tide_event_list.h"
#include "engine/engine_state.h"
#include "engine/tide_engine.h"
#include "presentation/presentation_state.h"

namespace tw {

struct ProgramState {
    ProgramTables tables;
    PredictionRequest request;
    SubstationTable stations;
    NoteTable notes;
    StationTimeOffsets offsets;
    EngineState engine;
    TideEventList events;
    PresentationState presentation;
};

}  // namespace tw
