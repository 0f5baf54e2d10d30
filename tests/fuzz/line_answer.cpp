// The line-answer splitter on any typed line, for each item list the dialog asks for: either
// the items, as many as asked and in range, or nothing (the console then says "Redo from start").
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "console/line_input.h"
#include "fuzz_support.h"

namespace {

using tw::ItemKind;

void check(std::string_view line, std::initializer_list<ItemKind> kinds) {
    auto items = tw::splitLineAnswer(line, kinds);
    if (!items) return;
    if (items->size() != kinds.size()) abort();
    auto kind = kinds.begin();
    for (const auto& item : *items) {
        double v = item.number;
        switch (*kind++) {
            case ItemKind::INTEGER:
                if (!(v >= -32768 && v <= 32767)) abort();
                break;
            case ItemKind::LONG:
                if (!(v >= -2147483648.0 && v <= 2147483647.0)) abort();
                break;
            case ItemKind::SINGLE:
                if (!std::isfinite(v) || std::fabs(v) > 3.4028235e38) abort();
                break;
            case ItemKind::TEXT:
                break;
        }
    }
    tw::leadingNumber(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto line = tw::fuzz::asText(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            check(line, {ItemKind::INTEGER, ItemKind::INTEGER, ItemKind::TEXT});
            break;
        case 1:
            check(line, {ItemKind::INTEGER});
            break;
        case 2:
            check(line, {ItemKind::TEXT});
            break;
        case 3:
            check(line, {ItemKind::SINGLE, ItemKind::SINGLE});
            break;
        case 4:
            check(line, {ItemKind::LONG, ItemKind::SINGLE, ItemKind::TEXT});
            break;
        default:
            check(line, {});
            break;
    }
    return 0;
}
