#pragma once
// Where the server listens: an address and a port as `--listen` names them, and the socket
// bound there.
#include <cstdint>
#include <string>
#include <string_view>

#include "reports/request_checks.h"

namespace tw {

struct ListenAddress {
    std::string host = "127.0.0.1";  // a numeric IPv4 or IPv6 address
    uint16_t port = 8080;            // 0: one the system picks
    bool ipv6 = false;
};

// "127.0.0.1:8080", "[::1]:8080", "0.0.0.0:80", "localhost:8080", or a port alone (loopback).
Checked<ListenAddress> checkListenAddress(std::string_view text);

struct ListeningSocket {
    int fd = -1;  // bound, listening and non-blocking; -1 with error set
    uint16_t port = 0;
    std::string error;
};
ListeningSocket listenOn(const ListenAddress& address);

// "http://127.0.0.1:8080/", "http://[::1]:8080/"
std::string listenUrl(const ListenAddress& address, uint16_t port);

}  // namespace tw
