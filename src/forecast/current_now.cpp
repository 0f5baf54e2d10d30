/*
 * Works out what the current is doing at one instant by running a short prediction around it. The
 * station's clock turns the request into an instant, periodAround picks the days to run, and a
 * CurrentSpan over them supplies both the events and the speed curve. One pass over the events
 * finds the slacks and the maximum around the instant; the speed, or failing that the last slack,
 * then decides the flow state.
 */
#include "forecast/current_now.h"

#include "forecast/current_run.h"
#include "forecast/now_reading.h"
#include "forecast/prediction_period.h"

namespace tw {

namespace {

using std::chrono::minutes;

// Minima are left out, so nextMaximum passes over a MIN_FLOOD or MIN_EBB.
bool isMaximum(EventType type) {
    return type == EventType::MAX_FLOOD || type == EventType::MAX_EBB;
}

}  // namespace

const char* flowStateName(FlowState state) {
    switch (state) {
        case FlowState::FLOODING:
            return "flooding";
        case FlowState::EBBING:
            return "ebbing";
        case FlowState::SLACK:
            break;
    }
    return "slack";
}

CurrentNowReading readCurrentNow(const ProgramTables& tables, const DataDirectory& data,
                                 const ZoneDatabase& zones, const CurrentNowRequest& request,
                                 const ChosenCurrent& chosen) {
    const CurrentStation& station = chosen.station;
    StationClock clock(request.time, station, zones);
    NowRequest moment;
    moment.at = request.at;
    const Instant at = nowInstant(moment, clock);
    const PredictionPeriod period = periodAround(at, clock);
    const ReferenceConstants constants = currentConstants(data, station);
    CurrentSpan span(tables, zones, station, constants, period);
    CurrentNowReading reading{station,
                              chosen.distanceKm,
                              clock,
                              at,
                              {},
                              span.curve().source(),
                              FlowState::SLACK,
                              {},
                              {},
                              {},
                              {}};
    std::optional<CurrentEvent> lastSlack;
    // The events come in time order, so the last slack kept is the nearest before the moment and
    // the first one found after it is the next. An event on the very minute counts as past.
    for (const CurrentEvent& e : span.events()) {
        if (e.instant <= at) {
            if (isSlackType(e.type)) lastSlack = e;
            continue;
        }
        if (isSlackType(e.type) && !reading.nextSlack) reading.nextSlack = e;
        if (isMaximum(e.type) && !reading.nextMaximum) reading.nextMaximum = e;
    }
    reading.previousSlack = lastSlack;
    reading.knots = span.curve().knotsAt(at);
    // A speed of exactly zero leaves SLACK standing. With no speed known, a last
    // SLACK_BEFORE_FLOOD means flooding; with no earlier slack either, the state stays SLACK.
    if (reading.knots && *reading.knots != 0.0)
        reading.state = *reading.knots > 0.0 ? FlowState::FLOODING : FlowState::EBBING;
    else if (!reading.knots && lastSlack)
        reading.state = lastSlack->type == EventType::SLACK_BEFORE_FLOOD ? FlowState::FLOODING
                                                                         : FlowState::EBBING;
    if (request.sun || request.moon)
        reading.nextSky = nextSkyEvents(station.position, at, request.sun, request.moon);
    return reading;
}

}  // namespace tw
