// The labels of the highs and lows in a crowd: a close high and low of a small range, a row of
// highs closer than their labels are wide, a label the curve would cross.
#include "reports/tide_label_places.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TideLabelRules rules(bool everyOne) {
    TideLabelRules r;
    r.bounds = {0, 0, 400, 300};
    r.offset = 8;
    r.spacing = 2;
    r.everyOne = everyOne;
    return r;
}

bool noCurve(const Box&) {
    return false;
}

TEST(TideLabelPlaces, EveryLabelOfACrowdFindsRoomAndNoneCoversAnother) {
    // Five highs 10 apart with labels 40 wide, and lows among them at nearly their height.
    std::vector<TideLabelAsk> asks;
    for (int i = 0; i < 5; ++i) {
        asks.push_back({100.0 + 10 * i, 150, true, 40, 30});
        asks.push_back({105.0 + 10 * i, 155, false, 40, 30});
    }
    LabelRoom room;
    const Box marker{98, 148, 4, 4};
    room.take(marker);
    const std::vector<std::optional<Box>> placed =
        placeTideLabels(asks, rules(true), room, noCurve);
    ASSERT_EQ(placed.size(), asks.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(placed[i]) << i;
        const Box& b = *placed[i];
        EXPECT_TRUE(b.within(rules(true).bounds)) << i;
        EXPECT_FALSE(b.overlaps(marker)) << i;
        // Highs above their markers, lows below.
        if (asks[i].high)
            EXPECT_LE(b.bottom(), asks[i].y - 8) << i;
        else
            EXPECT_GE(b.y, asks[i].y + 8) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(b.overlaps(*placed[j])) << i << " " << j;
    }
    EXPECT_FALSE(labelMoved(asks[0], *placed[0], rules(true)));
    EXPECT_TRUE(labelMoved(asks[2], *placed[2], rules(true)));
}

TEST(TideLabelPlaces, BeyondAWeekOnlyLabelsThatFitTheFarthestFirst) {
    const std::vector<TideLabelAsk> asks = {
        {100, 110, true, 40, 30},  // a lesser high
        {110, 100, true, 40, 30},  // the higher high beside it
        {300, 250, false, 40, 30},
    };
    LabelRoom room;
    const std::vector<std::optional<Box>> placed =
        placeTideLabels(asks, rules(false), room, noCurve);
    EXPECT_FALSE(placed[0]);
    ASSERT_TRUE(placed[1]);
    EXPECT_FALSE(labelMoved(asks[1], *placed[1], rules(false)));
    EXPECT_TRUE(placed[2]);
    // Where the curve crosses the only place, there is no label.
    LabelRoom empty;
    const auto crossed =
        placeTideLabels({asks[2]}, rules(false), empty, [](const Box&) { return true; });
    EXPECT_FALSE(crossed[0]);
    // Where every tide is labelled, over the curve if nothing else is left.
    LabelRoom again;
    const auto over =
        placeTideLabels({asks[2]}, rules(true), again, [](const Box&) { return true; });
    EXPECT_TRUE(over[0]);
}

}  // namespace
}  // namespace tw
