#pragma once
// The y/n questions take lower-case y and n only.
#include "console/console.h"

namespace tw {

inline bool waitForYesNo(Console& console) {
    for (;;) {
        const Key key = console.waitKey();
        if (isPlainKey(key, 'y')) return true;
        if (isPlainKey(key, 'n')) return false;
    }
}

}  // namespace tw
