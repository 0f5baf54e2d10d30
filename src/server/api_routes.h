#pragma once
// The answers of /api/v1: the station list and one station, predictions, currents, the tide or
// the current now.
#include "modules/http_module.h"
#include "server/service_context.h"

namespace tw {

HttpAnswer stationsAnswer(const RouteCall& call);
HttpAnswer stationAnswer(const RouteCall& call);
HttpAnswer predictionsAnswer(const RouteCall& call);
HttpAnswer currentsAnswer(const RouteCall& call);
HttpAnswer nowAnswer(const RouteCall& call);
HttpAnswer chartPngAnswer(const RouteCall& call);
HttpAnswer chartSvgAnswer(const RouteCall& call);
HttpAnswer chartPdfAnswer(const RouteCall& call);

}  // namespace tw
