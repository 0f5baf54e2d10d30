#pragma once
// Where a chart's labels of the highs and lows go: above each high and below each low, further
// out or beside where that is taken, clear of the curve where it can be, never over another.
#include <functional>
#include <optional>
#include <vector>

#include "reports/label_room.h"

namespace tw {

// A high or low to label: its marker's centre on the page and the size of its label.
struct TideLabelAsk {
    double x = 0.0;
    double y = 0.0;
    bool high = true;
    double width = 0.0;
    double height = 0.0;
};

struct TideLabelRules {
    Box bounds;            // where labels may go
    double offset = 0.0;   // from a marker's centre to its label's nearest edge
    double spacing = 0.0;  // between a label and the one that gave way to it
    // Every tide labelled, further out or over the curve if need be; else only labels that fit
    // next to their markers, the highest highs and the lowest lows first.
    bool everyOne = true;
};

// The label of each ask, in the same order; empty where none fits. The boxes are taken in the
// room, which holds what the labels must not cover; crossesCurve tells a box the curve runs
// through.
std::vector<std::optional<Box>> placeTideLabels(
    const std::vector<TideLabelAsk>& asks, const TideLabelRules& rules, LabelRoom& room,
    const std::function<bool(const Box&)>& crossesCurve);

// Whether a label stands away from where its marker would have it, and wants a line to it.
bool labelMoved(const TideLabelAsk& ask, const Box& box, const TideLabelRules& rules);

}  // namespace tw
