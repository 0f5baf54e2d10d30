/*
 * Paints a moon phase in layers: a filled disc, a dark half over it at the quarters, then a dark
 * outline. The drawing and the naming take any event type without complaint (a light disc, "last
 * quarter"), so isMoonPhase is the test to make first.
 */
#include "reports/moon_symbol.h"

#include "common/math_constants.h"

namespace tw {

namespace {

constexpr Colour DARK{0.12, 0.12, 0.14};
constexpr Colour LIGHT{1.0, 1.0, 1.0};

void disc(Canvas& c, double x, double y, double r, const Colour& colour) {
    c.newSubPath();
    c.arc(x, y, r, 0.0, 2 * PI);
    c.setColour(colour);
    c.fill();
}

}  // namespace

bool isMoonPhase(EventType type) {
    return type == EventType::NEW_MOON || type == EventType::FIRST_QUARTER ||
           type == EventType::FULL_MOON || type == EventType::LAST_QUARTER;
}

void drawMoonPhase(Canvas& c, EventType phase, double x, double y, double r) {
    disc(c, x, y, r, phase == EventType::NEW_MOON ? DARK : LIGHT);
    if (phase == EventType::FIRST_QUARTER || phase == EventType::LAST_QUARTER) {
        // The dark half: the left at first quarter, the right at last quarter.
        const double from = phase == EventType::FIRST_QUARTER ? PI / 2 : -PI / 2;
        c.newSubPath();
        // At first quarter the arc runs from PI/2 to 3 PI/2, where the cosine is negative, hence
        // the left; closePath joins its ends down the middle.
        c.arc(x, y, r, from, from + PI);
        c.closePath();
        c.setColour(DARK);
        c.fill();
    }
    // The outline comes last, over both fills; centred on the circle, it reaches r / 8 beyond r.
    c.newSubPath();
    c.arc(x, y, r, 0.0, 2 * PI);
    c.setColour(DARK);
    c.setLineWidth(r / 4);
    c.setDash({});
    c.stroke();
}

const char* moonPhaseName(EventType phase) {
    switch (phase) {
        case EventType::NEW_MOON:
            return "new moon";
        case EventType::FIRST_QUARTER:
            return "first quarter";
        case EventType::FULL_MOON:
            return "full moon";
        default:
            break;
    }
    return "last quarter";
}

}  // namespace tw
