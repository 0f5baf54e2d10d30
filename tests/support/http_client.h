#pragma once
// A plain HTTP/1.1 client on raw sockets to a server on this machine's loopback, so that a test
// can send any bytes at all: oversized, half-sent or malformed requests included.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tw::test {

struct HttpReply {
    int status = 0;                              // 0: no answer came (the connection closed)
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool complete = false;  // the body is as long as its Content-Length says
    std::string header(const std::string& lowerName) const;
};

// A connected socket to 127.0.0.1:port; -1 when the connection is refused.
int connectTo(uint16_t port);
// Sends every byte; false when the connection is gone.
bool sendAll(int fd, const std::string& bytes);
// Reads one answer from the socket (to its Content-Length, or to the close); for HEAD and 304
// there is no body to read.
HttpReply readReply(int fd, bool headOnly = false,
                    std::chrono::seconds timeout = std::chrono::seconds(60));

// One request on a connection of its own.
HttpReply httpRequest(uint16_t port, const std::string& method, const std::string& target,
                      const std::vector<std::string>& headers = {});
HttpReply httpGet(uint16_t port, const std::string& target,
                  const std::vector<std::string>& headers = {});
// Raw bytes on a connection of their own, the answer read.
HttpReply httpRaw(uint16_t port, const std::string& bytes);

}  // namespace tw::test
