#pragma once
// What the table screen keeps between its calls and hands to the graph.
#include <array>
#include <cstdint>

namespace tw {

constexpr int MAX_EVENTS_PER_DAY = 12;
constexpr int MAX_DAY_INDEX = 35;

struct DaySlot {
    int16_t hour = 0;
    int16_t minute = 0;
    float height = 0.0f;
};

struct DayEntry {
    int16_t count = 0;
    std::array<DaySlot, MAX_EVENTS_PER_DAY + 1> slots{};  // 1..12 used
};

struct DayTable {
    std::array<DayEntry, MAX_DAY_INDEX + 1> days{};  // dayIndex 1..35 used
};

struct PresentationState {
    DayTable dayTable;
    float maxHeight = 0.0f;
    bool missingDataShown = false;
    int16_t activePage = 0;
    int16_t visiblePage = 0;
    int16_t lastPage = 0;
};

}  // namespace tw
