#include "engine/harmonic_constants.h"

#include <optional>

#include "engine/extra_constituent_table.h"
#include "files/data_items.h"

namespace tw {

std::string harmonicFileName(std::string_view stem) {
    return "REFSTA\\" + std::string(stem) + ".xhc";
}

bool parseHarmonicConstants(const std::string& content, ReferenceConstants& constants) {
    ReferenceConstants read;
    try {
        ItemReader reader(content, true);
        read.meanLevel = reader.readInt16();
        read.secondHeaderValue = reader.readInt16();
        for (size_t k = 1; k <= CONSTITUENT_COUNT; ++k) {
            read.amplitudeCode[k] = reader.readInt16();
            read.phaseLagCode[k] = reader.readInt16();
        }
    } catch (const ReadError&) {
        return false;
    }
    constants = read;
    return true;
}

bool loadHarmonicConstants(const DataDirectory& data, std::string_view stem,
                           ReferenceConstants& constants) {
    // The stem comes from a station file: it must name a file inside REFSTA and nothing else.
    if (!DataDirectory::isPlainName(stem)) return false;
    const std::optional<std::string> content = data.readFile(harmonicFileName(stem));
    if (!content) return false;
    return parseHarmonicConstants(*content, constants);
}

void buildActiveConstituents(const ReferenceConstants& constants,
                             const ConstituentArguments& arguments, const ProgramTables& tables,
                             ActiveConstituents& active) {
    int n = 0;
    // Each term as the slots' are made: the extra rows' only differ in where their speeds lie.
    const auto add = [&](int16_t amplitudeCode, float nodeFactor, float argument,
                         int16_t phaseLagCode, double speedPerHour) {
        ++n;
        const auto i = static_cast<size_t>(n);
        active.amplitude[i] =
            static_cast<float>(static_cast<double>(amplitudeCode) * nodeFactor / 1000.0);
        float a = static_cast<float>(static_cast<double>(argument) - phaseLagCode / 10.0);
        // No reduction from above: a negative phase lag may leave a at 360 or more.
        while (a < 0.0f) a = a + 360.0f;
        active.initialPhase[i] = static_cast<float>(a * PHASE_UNITS_PER_DEGREE);
        active.speedPerHour[i] = speedPerHour;
        active.speedPerSixMinutes[i] = active.speedPerHour[i] / 10.0;
        active.speedPerMinute[i] = active.speedPerHour[i] / 60.0;
    };
    for (size_t k = 1; k <= CONSTITUENT_COUNT; ++k) {
        if (constants.amplitudeCode[k] == 0) continue;
        add(constants.amplitudeCode[k], arguments.nodeFactor[k], arguments.equilibriumArgument[k],
            constants.phaseLagCode[k], tables.constituentSpeeds[k]);
    }
    for (size_t r = 0; r < EXTRA_CONSTITUENT_TABLE.size(); ++r) {
        if (constants.extraAmplitudeCode[r] == 0) continue;
        double speed = EXTRA_CONSTITUENT_TABLE[r].speed;
        speed = speed * PHASE_UNITS_PER_DEGREE;
        add(constants.extraAmplitudeCode[r], arguments.extraNodeFactor[r],
            arguments.extraArgument[r], constants.extraPhaseLagCode[r], speed);
    }
    active.activeCount = static_cast<int16_t>(n);
}

}  // namespace tw
