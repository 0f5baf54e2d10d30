#include "server/service_routes.h"

#include "server/http_answers.h"
#include "server/web_page.h"

namespace tw {

HttpAnswer healthAnswer(const RouteCall& call) {
    return bytesAnswer(200, "application/json",
                       "{\"status\": \"ok\", \"stations\": " +
                           std::to_string(call.service.catalogue.stations.size()) + "}\n");
}

HttpAnswer metricsAnswer(const RouteCall& call) {
    return bytesAnswer(200, "text/plain; version=0.0.4; charset=utf-8", call.service.metricsText());
}

HttpAnswer pageAnswer(const RouteCall& call) {
    // The page reads its own query in the browser; the server never writes it into the page.
    std::string path;
    for (const std::string& s : call.target.segments) path += "/" + s;
    const std::optional<WebAsset> asset = findWebAsset(path.empty() ? "/" : path);
    if (!asset) return errorAnswer(404, "no such page");
    return bytesAnswer(200, asset->type, std::string(asset->bytes));
}

}  // namespace tw
