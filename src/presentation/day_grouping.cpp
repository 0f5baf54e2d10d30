#include "presentation/day_grouping.h"

namespace tw {

void groupEventsByDay(const TideEventList& events, DayTable& dayTable) {
    for (DayEntry& day : dayTable.days) day.count = 0;
    int count = events.eventCount < 0 ? 0 : events.eventCount;
    if (count > MAX_EVENTS) count = MAX_EVENTS;

    int first = 1;
    while (first <= count && events.eventMinute[first] < 0.0f) ++first;

    int dayIndex = 1;
    for (int i = first; i <= count && dayIndex <= MAX_DAY_INDEX; ++i) {
        DayEntry& day = dayTable.days[dayIndex];
        if (day.count < MAX_EVENTS_PER_DAY) {
            const TideEvent& e = events.events[i];
            ++day.count;
            day.slots[day.count] = DaySlot{e.hour, e.minute, e.height};
        }
        if (i == count || events.events[i + 1].hour < events.events[i].hour) ++dayIndex;
    }
}

}  // namespace tw
