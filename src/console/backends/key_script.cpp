#include "console/backends/key_script.h"

#include <string>

#include "common/safe_text.h"

namespace tw {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

const NamedKey NAMED_KEYS[] = {
    {"PgUp", extendedKey(SCAN_PGUP)}, {"PgDn", extendedKey(SCAN_PGDN)},
    {"Left", extendedKey(SCAN_LEFT)}, {"Right", extendedKey(SCAN_RIGHT)},
    {"Up", extendedKey(72)},          {"Down", extendedKey(80)},
    {"Home", extendedKey(71)},        {"End", extendedKey(79)},
    {"Enter", Key(1, KEY_ENTER)},     {"Esc", Key(1, '\x1b')},
    {"Backspace", Key(1, '\b')},
};

std::string where(std::string_view script, size_t pos) {
    int line = 1, col = 1;
    for (size_t i = 0; i < pos && i < script.size(); ++i) {
        if (script[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

std::vector<Key> parseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    for (size_t i = 0; i < script.size();) {
        char c = script[i];
        if (c == '\r' || c == '\n') {
            keys.push_back(Key(1, KEY_ENTER));
            i += (c == '\r' && i + 1 < script.size() && script[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (c == '{') {
            if (i + 1 < script.size() && script[i + 1] == '{') {
                keys.push_back("{");
                i += 2;
                continue;
            }
            size_t close = script.find('}', i);
            size_t lineEnd = script.find_first_of("\r\n{", i + 1);
            if (close == std::string_view::npos ||
                (lineEnd != std::string_view::npos && lineEnd < close))
                throw KeyScriptError("unclosed '{' at " + where(script, i) +
                                     " (write {{ for a literal brace)");
            std::string_view name = script.substr(i + 1, close - i - 1);
            const NamedKey* found = nullptr;
            for (const NamedKey& k : NAMED_KEYS)
                if (k.name == name) found = &k;
            if (!found)
                throw KeyScriptError("unknown key {" + safeText(name) + "} at " + where(script, i));
            keys.push_back(found->key);
            i = close + 1;
            continue;
        }
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127)
            throw KeyScriptError("character " + std::to_string(u) + " at " + where(script, i) +
                                 " is not a printable key; name keys in braces");
        keys.push_back(Key(1, c));
        ++i;
    }
    return keys;
}

}  // namespace tw
