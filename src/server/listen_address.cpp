/*
 * Turns the text of a listen option into a checked address, opens a socket on it, and words the
 * address as a URL. checkListenAddress comes first, since listenOn expects a host that is already
 * numeric and does no name lookup. The port that listenOn reports is the one to hand to listenUrl,
 * as it may differ from the port asked for.
 */
#include "server/listen_address.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/number_text.h"
#include "common/safe_text.h"

namespace tw {

namespace {

// Connections that may wait in the kernel's queue until the server accepts them.
constexpr int LISTEN_BACKLOG = 128;

// Sized for an IPv6 address, the larger of the two, so the same buffer serves both families.
bool numericAddress(const std::string& host, bool ipv6) {
    unsigned char bytes[sizeof(in6_addr)];
    return inet_pton(ipv6 ? AF_INET6 : AF_INET, host.c_str(), bytes) == 1;
}

}  // namespace

// Splits at the last colon, so "[::1]:8080" gives host "[::1]" and port "8080". Text without a
// colon is a port alone and keeps the default host. A bare "::1" splits into ":" and "1" and is
// refused, which is why IPv6 needs its brackets.
Checked<ListenAddress> checkListenAddress(std::string_view text) {
    const std::string bad =
        "'" + safeText(text) +
        "' is not an address and port such as 127.0.0.1:8080, [::1]:8080 or 0.0.0.0:8080";
    ListenAddress address;
    std::string_view portText = text;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        std::string_view host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
            address.ipv6 = true;
            host = host.substr(1, host.size() - 2);
        }
        // localhost is the one name accepted, replaced by its IPv4 address. An empty host, as in
        // ":8080", fails the numeric check.
        address.host = host == "localhost" ? "127.0.0.1" : std::string(host);
        if (!numericAddress(address.host, address.ipv6)) return {std::nullopt, bad};
    }
    const std::optional<int> port = plainWholeNumber(portText);
    // The upper limit must be checked before the cast below, where 65536 would wrap to 0.
    if (!port || *port > 65535) return {std::nullopt, bad};
    address.port = static_cast<uint16_t>(*port);
    return {address, {}};
}

// On success fd is open and the caller owns it; on failure fd is -1 and error says which step
// failed.
ListeningSocket listenOn(const ListenAddress& address) {
    ListeningSocket out;
    const std::string where = address.ipv6 ? "[" + address.host + "]" : address.host;
    const auto fail = [&](const char* what) {
        // The message is built before close, which could change errno.
        out.error = std::string("cannot ") + what + " " + where + ":" +
                    std::to_string(address.port) + ": " + std::strerror(errno);
        if (out.fd >= 0) close(out.fd);
        out.fd = -1;
        return out;
    };
    // sockaddr_storage is large and aligned enough for either family; length then tells bind how
    // much of it is in use.
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.ipv6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(address.port);
        inet_pton(AF_INET6, address.host.c_str(), &in6->sin6_addr);
        length = sizeof *in6;
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(address.port);
        inet_pton(AF_INET, address.host.c_str(), &in4->sin_addr);
        length = sizeof *in4;
    }
    // Non-blocking, so accept returns at once when no connection waits; close-on-exec, so programs
    // the server starts do not inherit the socket.
    out.fd =
        socket(address.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (out.fd < 0) return fail("open a socket for");
    const int on = 1;
    // Lets a restarted server bind again while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(out.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (address.ipv6) setsockopt(out.fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (bind(out.fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0)
        return fail("listen on");
    if (listen(out.fd, LISTEN_BACKLOG) != 0) return fail("listen on");
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    // Port 0 asks the kernel to pick a free port, so the real number is read back from the bound
    // socket.
    getsockname(out.fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    out.port = ntohs(address.ipv6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                  : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return out;
}

std::string listenUrl(const ListenAddress& address, uint16_t port) {
    return "http://" + (address.ipv6 ? "[" + address.host + "]" : address.host) + ":" +
           std::to_string(port) + "/";
}

}  // namespace tw
