#pragma once
// A key as the poll returns it: one character, or a zero character and the scan code.
#include <string>

namespace tw {

using Key = std::string;

constexpr char SCAN_PGUP = 73;
constexpr char SCAN_PGDN = 81;
constexpr char SCAN_LEFT = 75;
constexpr char SCAN_RIGHT = 77;
constexpr char KEY_ENTER = 13;

inline bool isExtendedKey(const Key& k) {
    return k.size() == 2 && k[0] == '\0';
}
inline char scanCode(const Key& k) {
    return isExtendedKey(k) ? k[1] : 0;
}
inline Key extendedKey(char scan) {
    return Key{'\0', scan};
}
inline bool isPlainKey(const Key& k, char c) {
    return k.size() == 1 && k[0] == c;
}

}  // namespace tw
