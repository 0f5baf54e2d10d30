/*
 * Runs the tide engine once for a station from a start day and hands back the request it ran with
 * together with the events it found.
 */
#include "forecast/printout_run.h"

#include "engine/engine_state.h"
#include "forecast/tide_timeline.h"

namespace tw {

PrintoutRun runPrintoutEngine(const ProgramTables& tables, const DataDirectory& data,
                              const CatalogueStation& station, date::local_days start, int days,
                              PredictUnits units) {
    const date::year_month_day ymd(start);
    const CalendarDate date{static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                            static_cast<int16_t>(static_cast<unsigned>(ymd.day())),
                            static_cast<int16_t>(static_cast<int>(ymd.year()))};
    PrintoutRun run;
    run.request = engineRequest(station, date, static_cast<int16_t>(days));
    // Unit choice, label and factor change together; otherwise the request stays as engineRequest
    // made it.
    if (units == PredictUnits::METRES) {
        run.request.unitChoice = UnitChoice::METRES;
        run.request.unitLabel = "mtr";
        run.request.unitFactor = METRES_PER_FOOT;
    }
    // The state lasts only for this call; the request and the events outlive it.
    auto state = std::make_unique<EngineState>();
    runStationEngine(tables, data, station, run.request, *state, *run.events);
    return run;
}

}  // namespace tw
