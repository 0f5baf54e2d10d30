#include "server/serve_run.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "common/program_tables.h"
#include "common/safe_text.h"
#include "engine/extra_constituents.h"
#include "forecast/zone_database.h"
#include "modules/module_loader.h"
#include "server/access_log.h"
#include "server/listen_address.h"
#include "server/tide_service.h"
#include "stations/current_index.h"

namespace tw {

namespace {

constexpr const char* PREFIX = "tidewatch serve: ";
// How long the requests under way may take to finish once asked to stop.
constexpr std::chrono::seconds DRAIN_TIME{5};
// Connections past the limit get their 503 within this margin; beyond it the library drops them.
constexpr size_t CONNECTION_MARGIN = 64;
// A request's line and headers, with room to spare beyond the sizes answered with 414 and 431.
constexpr size_t CONNECTION_MEMORY = 64 * 1024;

void say(const std::string& text) {
    writeLogLine(PREFIX + text + "\n");
}

std::chrono::sys_seconds newestChange(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::file_time_type newest = fs::file_time_type::min();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code each;
        const fs::file_time_type t = it->last_write_time(each);
        if (!each && t > newest) newest = t;
    }
    if (newest == fs::file_time_type::min()) return {};
    return std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(newest));
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

// Until the requests under way are done or the time is up; a second signal ends the wait.
bool drained(const HttpServer& server, const sigset_t& signals) {
    const auto until = std::chrono::steady_clock::now() + DRAIN_TIME;
    while (server.inFlight() > 0) {
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero()) return false;
        const timespec pause{0, 20'000'000};
        if (sigtimedwait(&signals, nullptr, &pause) > 0) return false;
    }
    return true;
}

}  // namespace

int runServer(const DataDirectory& data, const ServeOptions& options) {
    // Before any thread starts, so that every thread leaves the stop signals to this one.
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    const HttpModule* module = nullptr;
    try {
        module = &httpModule();
    } catch (const ModuleUnavailable& e) {
        std::cerr << PREFIX << e.what() << "\n";
        return 1;
    }
    const ZoneDatabase zones(true);
    auto tables = std::make_unique<ProgramTables>();
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
    Catalogue catalogue;
    try {
        catalogue = loadCatalogue(data, *tables);
    } catch (const RequestFailure& f) {
        std::cerr << PREFIX << f.what() << "\n";
        return 2;
    }
    ListeningSocket socket = listenOn(options.listen);
    if (socket.fd < 0) {
        std::cerr << PREFIX << socket.error << "\n";
        return 1;
    }

    const HttpServer* running = nullptr;
    // Listed once: a run would read the whole constants directory for it.
    const CompanionFiles companions(data);
    // Read once too; without the file a request for a datum gets the command line's refusal.
    const DatumIndexRead datums = readDatumIndex(data);
    if (!datums.error.empty()) {
        std::cerr << PREFIX << datums.error << "\n";
        return 2;
    }
    // Data without current stations serve tides alone.
    const CurrentIndexRead currents = readCurrentIndex(data);
    if (!currents.error.empty()) {
        std::cerr << PREFIX << currents.error << "\n";
        return 2;
    }
    ServiceContext context{
        ForecastContext{*tables, data, zones, &catalogue, &companions,
                        datums.index ? &*datums.index : nullptr},
        catalogue,
        CurrentContext{*tables, data, zones, currents.catalogue ? &*currents.catalogue : nullptr},
        newestChange(data.root()),
        options.maxAnswerBytes,
        {}};
    TideService service(context, ServiceLimits{options.connectionLimit, options.corsOrigin});
    context.metricsText = [&] {
        return service.metrics().text(ServerGauges{catalogue.stations.size(),
                                                   running ? running->inFlight() : 0,
                                                   running ? running->openConnections() : 0});
    };
    HttpListenOptions listen;
    listen.listenSocket = socket.fd;
    listen.threads = options.threads > 0
                         ? options.threads
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    listen.connectionLimit = options.connectionLimit + CONNECTION_MARGIN;
    listen.idleTimeout = options.idleTimeout;
    listen.connectionMemory = CONNECTION_MEMORY;
    std::string error;
    std::unique_ptr<HttpServer> server = module->start(listen, service, error);
    if (!server) {
        std::cerr << PREFIX << error << "\n";
        return 1;
    }
    running = server.get();
    // From here requests are logged from other threads: each line goes out in one write.
    say(std::to_string(catalogue.stations.size()) + " stations from " +
        safeText(data.root().string()) + "; listening on " +
        listenUrl(options.listen, socket.port));

    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {
    }
    server->stopAccepting();
    say("stopping: no new connections, the answers under way finish");
    if (!drained(*server, signals)) {
        say(std::to_string(server->inFlight()) +
            " answers not finished in time; stopped without them");
        // The threads still answering would outlive what they read: leave at once.
        std::_Exit(0);
    }
    server.reset();
    say("stopped");
    return 0;
}

}  // namespace tw
