#include "support/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tw::test {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// More bytes, or false at the end of the connection or the deadline.
bool readMore(int fd, std::string& into, std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

}  // namespace

std::string HttpReply::header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? "" : it->second;
}

int connectTo(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

HttpReply readReply(int fd, bool headOnly, std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    HttpReply reply;
    std::string data;
    size_t end = std::string::npos;
    while ((end = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore(fd, data, until)) return reply;
    const std::string head = data.substr(0, end);
    std::string rest = data.substr(end + 4);
    const size_t firstLine = head.find("\r\n");
    const std::string statusLine = head.substr(0, firstLine);
    if (statusLine.size() >= 12) reply.status = std::stoi(statusLine.substr(9, 3));
    size_t from = firstLine == std::string::npos ? head.size() : firstLine + 2;
    while (from < head.size()) {
        size_t to = head.find("\r\n", from);
        if (to == std::string::npos) to = head.size();
        const std::string line = head.substr(from, to - from);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            reply.headers[lower(line.substr(0, colon))] = value;
        }
        from = to + 2;
    }
    if (headOnly || reply.status == 304 || reply.status == 204) {
        reply.complete = true;
        return reply;
    }
    const std::string length = reply.header("content-length");
    if (!length.empty()) {
        const size_t want = std::stoul(length);
        while (rest.size() < want)
            if (!readMore(fd, rest, until)) break;
        reply.complete = rest.size() >= want;
        rest.resize(std::min(rest.size(), want));
    } else {
        while (readMore(fd, rest, until)) {
        }
    }
    reply.body = std::move(rest);
    return reply;
}

HttpReply httpRaw(uint16_t port, const std::string& bytes) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    // A server may answer a request it refuses before all of it is sent and then reset the
    // connection, which fails the send: its answer is read all the same, as browsers do.
    sendAll(fd, bytes);
    const HttpReply reply = readReply(fd, bytes.starts_with("HEAD "));
    close(fd);
    return reply;
}

HttpReply httpRequest(uint16_t port, const std::string& method, const std::string& target,
                      const std::vector<std::string>& headers) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const std::string& h : headers) request += h + "\r\n";
    request += "Connection: close\r\n\r\n";
    return httpRaw(port, request);
}

HttpReply httpGet(uint16_t port, const std::string& target,
                  const std::vector<std::string>& headers) {
    return httpRequest(port, "GET", target, headers);
}

}  // namespace tw::test
