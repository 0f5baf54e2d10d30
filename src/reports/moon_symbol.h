#pragma once
// The moon's four phases as printed calendars draw them: a dark disc, the left half dark, a
// light disc, the right half dark.
#include "common/event_type.h"
#include "modules/drawing_module.h"

namespace tw {

bool isMoonPhase(EventType type);
// The phase's symbol centred at x, y.
void drawMoonPhase(Canvas& canvas, EventType phase, double x, double y, double radius);
// "new moon", "first quarter", "full moon", "last quarter"
const char* moonPhaseName(EventType phase);

}  // namespace tw
