// A current station's constants file of any content: read as the constants layout is, or
// refused; and what is read runs the engine over a day without fault, its slacks and extremes
// in time order, or ends in the one failure of a curve that turns more often than the engine
// follows.
#include "engine/current_constants.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/program_tables.h"
#include "common/request_failure.h"
#include "engine/harmonic_constants.h"
#include "files/data_directory.h"
#include "forecast/current_timeline.h"
#include "fuzz_support.h"

namespace {

const tw::ProgramTables& tables() {
    static const tw::ProgramTables* t = [] {
        auto* built = new tw::ProgramTables;
        tw::buildProgramTables(*built);
        return built;
    }();
    return *t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tw::fuzz::ScratchDirectory scratch;
    scratch.write("CURRENTS/X.xhc", text);
    const tw::DataDirectory directory(scratch.root());
    tw::ReferenceConstants constants;
    tw::ReferenceConstants parsed;
    const bool loaded = tw::loadCurrentConstants(directory, "X", constants);
    if (loaded != tw::parseHarmonicConstants(std::string(text), parsed)) abort();
    if (!loaded) return 0;
    static const tw::ZoneDatabase zones;
    tw::PredictionPeriod day;
    day.from = date::sys_days(date::year{2027} / 7 / 15);
    day.to = day.from + date::days(1);
    try {
        tw::CurrentTimeline timeline(tables(), constants,
                                     tw::CurrentTimeline::runsFor(day, constants, zones));
        const std::vector<tw::CurrentEvent>& events = timeline.events();
        for (size_t i = 1; i < events.size(); ++i)
            if (events[i].instant < events[i - 1].instant) abort();
    } catch (const tw::RequestFailure& f) {
        if (f.kind() != tw::FailureKind::DAMAGED_DATA) abort();
    }
    return 0;
}
