// The key-script parser on any script: either keys, each an ordinary printable key, ENTER, a
// named key or an extended key, or a KeyScriptError (the headless run's exit status 2).
#include "console/backends/key_script.h"

#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tw::Key> keys;
    try {
        keys = tw::parseKeyScript(tw::fuzz::asText(data, size));
    } catch (const tw::KeyScriptError&) {
        return 0;
    }
    if (keys.size() > size) abort();
    for (const tw::Key& k : keys) {
        if (tw::isExtendedKey(k)) continue;
        if (k.size() != 1) abort();
        auto c = static_cast<unsigned char>(k[0]);
        if (c < 32 && c != tw::KEY_ENTER && c != '\x1b' && c != '\b') abort();
        if (c >= 127) abort();
    }
    return 0;
}
