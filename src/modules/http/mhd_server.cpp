// The HTTP module: libmicrohttpd on an epoll thread pool, each request handed whole to the
// handler at its first call, before any body is read.
#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

#include "modules/http_module.h"

namespace {

// One request from its line to its answer sent.
struct Exchange {
    tw::HttpRequest request;
    bool read = false;  // the request's line and headers are in request
    int status = 0;
    size_t bodyBytes = 0;
};

std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "-";
    char text[INET6_ADDRSTRLEN] = "-";
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    return text;
}

MHD_Result addHeader(void* cls, MHD_ValueKind, const char* name, const char* value) {
    auto* request = static_cast<tw::HttpRequest*>(cls);
    const std::string n = name ? name : "";
    const std::string v = value ? value : "";
    request->headerBytes += n.size() + v.size();
    request->headers.emplace_back(n, v);
    return MHD_YES;
}

bool sameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// A body is announced by a length above 0 or by any transfer coding.
bool announcesBody(const tw::HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (sameName(name, MHD_HTTP_HEADER_TRANSFER_ENCODING)) return true;
        if (sameName(name, MHD_HTTP_HEADER_CONTENT_LENGTH) &&
            value.find_first_not_of("0 \t") != std::string::npos)
            return true;
    }
    return false;
}

void freeBody(void* cls) {
    delete static_cast<std::string*>(cls);
}

class MhdServer final : public tw::HttpServer {
  public:
    explicit MhdServer(tw::HttpHandler& handler) : handler_(handler) {}

    ~MhdServer() override {
        if (daemon_) MHD_stop_daemon(daemon_);
    }

    bool start(const tw::HttpListenOptions& o, std::string& error) {
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC;
        MHD_OptionItem options[] = {
            {MHD_OPTION_LISTEN_SOCKET, o.listenSocket, nullptr},
            {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(o.connectionLimit), nullptr},
            {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(o.idleTimeout.count()), nullptr},
            {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(o.connectionMemory),
             nullptr},
            {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&MhdServer::requestLine),
             this},
            {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&MhdServer::completed), this},
            {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&MhdServer::connection),
             this},
            {o.threads > 1 ? MHD_OPTION_THREAD_POOL_SIZE : MHD_OPTION_END,
             static_cast<intptr_t>(o.threads), nullptr},
            {MHD_OPTION_END, 0, nullptr},
        };
        daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &MhdServer::access, this,
                                   MHD_OPTION_ARRAY, options, MHD_OPTION_END);
        if (!daemon_) {
            error = "the HTTP server could not start";
            return false;
        }
        return true;
    }

    void stopAccepting() override {
        if (!accepting_.exchange(false)) return;
        const MHD_socket listening = MHD_quiesce_daemon(daemon_);
        if (listening != MHD_INVALID_SOCKET) close(listening);
    }

    size_t inFlight() const override { return inFlight_.load(); }
    size_t openConnections() const override { return connections_.load(); }

  private:
    static void* requestLine(void* cls, const char* uri, MHD_Connection* connection) {
        auto* self = static_cast<MhdServer*>(cls);
        auto* exchange = new Exchange;
        exchange->request.target = uri ? uri : "";
        exchange->request.client = clientAddress(connection);
        exchange->request.received = std::chrono::steady_clock::now();
        self->inFlight_.fetch_add(1);
        return exchange;
    }

    static MHD_Result access(void* cls, MHD_Connection* connection, const char*, const char* method,
                             const char* version, const char*, size_t* uploadSize, void** context) {
        auto* self = static_cast<MhdServer*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return MHD_NO;
        if (exchange->status != 0) {
            // A body after the answer: dropped unread.
            *uploadSize = 0;
            return MHD_YES;
        }
        tw::HttpRequest& request = exchange->request;
        if (!exchange->read) {
            exchange->read = true;
            request.method = method ? method : "";
            request.version = version ? version : "";
            MHD_get_connection_values(connection, MHD_HEADER_KIND, &addHeader, &request);
            request.hasBody = announcesBody(request.headers) || *uploadSize > 0;
            request.openConnections = self->connections_.load();
            // An answer before the body ends the connection after it, which is what a request
            // with a body gets; any other waits for the next call to keep the connection.
            if (!request.hasBody) return MHD_YES;
        }
        tw::HttpAnswer answer = self->handler_.answer(request);
        if (!self->accepting_.load()) answer.close = true;
        auto* body = new std::string(std::move(answer.body));
        MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
            body->size(), body->data(), &freeBody, body);
        if (!response) {
            delete body;
            return MHD_NO;
        }
        for (const auto& [name, value] : answer.headers)
            MHD_add_response_header(response, name.c_str(), value.c_str());
        if (answer.close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        exchange->status = answer.status;
        exchange->bodyBytes = request.method == MHD_HTTP_METHOD_HEAD ? 0 : body->size();
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
        MHD_destroy_response(response);
        *uploadSize = 0;
        return queued;
    }

    static void completed(void* cls, MHD_Connection*, void** context,
                          MHD_RequestTerminationCode code) {
        auto* self = static_cast<MhdServer*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return;
        *context = nullptr;
        self->handler_.finished(exchange->request, exchange->status, exchange->bodyBytes,
                                code == MHD_REQUEST_TERMINATED_COMPLETED_OK);
        delete exchange;
        self->inFlight_.fetch_sub(1);
    }

    static void connection(void* cls, MHD_Connection*, void**,
                           MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<MhdServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            self->connections_.fetch_add(1);
        else
            self->connections_.fetch_sub(1);
    }

    tw::HttpHandler& handler_;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<bool> accepting_{true};
    std::atomic<size_t> inFlight_{0};
    std::atomic<size_t> connections_{0};
};

class Mhd final : public tw::HttpModule {
  public:
    std::unique_ptr<tw::HttpServer> start(const tw::HttpListenOptions& options,
                                          tw::HttpHandler& handler,
                                          std::string& error) const override {
        auto server = std::make_unique<MhdServer>(handler);
        if (!server->start(options, error)) return nullptr;
        return server;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* tidewatch_http_module(
    const char* programVersion) {
    static const Mhd mhd;
    const tw::HttpModule* module = &mhd;
    return std::strcmp(programVersion, TIDEWATCH_VERSION) == 0 ? module : nullptr;
}
