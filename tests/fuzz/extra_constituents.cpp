// The companion-file reader on any content: either every line is sound and the rows read are
// those the content gives, the same from the file as from the text, or it is damaged and the
// constants stay as they were. A present file is never taken for a missing one.
#include "engine/extra_constituents.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/data_directory.h"
#include "fuzz_support.h"

namespace {

tw::ReferenceConstants earlier() {
    tw::ReferenceConstants c;
    c.meanLevel = 4321;
    for (size_t r = 0; r < c.extraAmplitudeCode.size(); ++r) {
        c.extraAmplitudeCode[r] = static_cast<int16_t>(r * 5 + 1);
        c.extraPhaseLagCode[r] = static_cast<int16_t>(r * 7);
    }
    return c;
}

bool same(const tw::ReferenceConstants& a, const tw::ReferenceConstants& b) {
    return a.meanLevel == b.meanLevel && a.extraAmplitudeCode == b.extraAmplitudeCode &&
           a.extraPhaseLagCode == b.extraPhaseLagCode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = tw::fuzz::scratch();
    const std::string content(tw::fuzz::asText(data, size));
    dir.write("REFSTA/FUZZ.xtc", content);
    tw::DataDirectory dataDir(dir.root());
    tw::ReferenceConstants fromFile = earlier();
    tw::ReferenceConstants fromText = earlier();
    const tw::ExtraConstituentsRead read = tw::loadExtraConstituents(dataDir, "FUZZ", fromFile);
    const bool parsed = tw::parseExtraConstituents(content, fromText);
    if (read == tw::ExtraConstituentsRead::NONE) abort();
    if ((read == tw::ExtraConstituentsRead::READ) != parsed || !same(fromFile, fromText)) abort();
    if (!parsed && !same(fromFile, earlier())) abort();
    if (parsed) {
        for (size_t r = 0; r < fromText.extraAmplitudeCode.size(); ++r)
            if (fromText.extraAmplitudeCode[r] < 0 || fromText.extraPhaseLagCode[r] < 0 ||
                fromText.extraPhaseLagCode[r] >= 3600)
                abort();
    }
    return 0;
}
