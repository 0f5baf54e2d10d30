#pragma once
// HTTP (libmicrohttpd) as the program loads it: from a module, so that only `serve` maps the
// library. The module parses the requests and sends the answers; what an answer says is the
// handler's, so every rule about a request lives outside the module.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tw {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method;   // "GET"
    std::string target;   // as the client sent it: the path and query, undecoded
    std::string version;  // "HTTP/1.1"
    HttpHeaders headers;
    size_t headerBytes = 0;      // the header lines' names and values together
    bool hasBody = false;        // a Content-Length above 0, or a Transfer-Encoding
    std::string client;          // the peer's address, "127.0.0.1"
    size_t openConnections = 0;  // this one included
    std::chrono::steady_clock::time_point received;
};

struct HttpAnswer {
    int status = 200;
    HttpHeaders headers;
    std::string body;    // sent whole (for HEAD, only its length)
    bool close = false;  // close the connection after this answer
};

class HttpHandler {
  public:
    virtual ~HttpHandler() = default;
    // From any of the server's threads, several at once.
    virtual HttpAnswer answer(const HttpRequest& request) = 0;
    // The answer of status and bodyBytes is sent in full, or (sent false) the connection ended
    // first; status is 0 when no answer was made (the client left while sending its request).
    virtual void finished(const HttpRequest& request, int status, size_t bodyBytes, bool sent) = 0;
};

struct HttpListenOptions {
    int listenSocket = -1;  // bound and listening; the server closes it when it stops accepting
    int threads = 1;
    // Past this many open connections the library drops new ones without an answer: the
    // handler answers below it.
    size_t connectionLimit = 0;
    std::chrono::seconds idleTimeout{30};
    size_t connectionMemory = 0;  // for a request's line and headers
};

class HttpServer {
  public:
    virtual ~HttpServer() = default;  // stops at once: connections are closed
    // No new connections; the answers under way go on. Idempotent.
    virtual void stopAccepting() = 0;
    // Requests received and not yet answered in full.
    virtual size_t inFlight() const = 0;
    virtual size_t openConnections() const = 0;
};

class HttpModule {
  public:
    // The server runs on its own threads until it is destroyed; empty, with why in error, when
    // it cannot start.
    virtual std::unique_ptr<HttpServer> start(const HttpListenOptions& options,
                                              HttpHandler& handler, std::string& error) const = 0;

  protected:
    ~HttpModule() = default;
};

// Loaded on first use; throws ModuleUnavailable.
const HttpModule& httpModule();

}  // namespace tw
