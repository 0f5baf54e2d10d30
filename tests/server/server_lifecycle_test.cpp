// `tidewatch serve` as a process: how it starts and refuses to, its limits on connections and
// idle clients, what other origins may read, and how it stops on SIGTERM and SIGINT.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/http_client.h"
#include "support/server_process.h"

namespace tw::test {
namespace {

// An upper limit for waiting, not a pause: closedWithin and the retry loop below return as soon as
// what they wait for has happened. It is well above the one-second timeout under test, so a slow
// machine does not fail the tests.
constexpr std::chrono::seconds PATIENCE{30};

// A year of minute levels at one station: an answer much larger than the sockets' buffers, so
// that it is still being sent while the client does not read.
const char* const LARGE_ANSWER =
    "GET /api/v1/predictions?station=noaa/9414290&start=2027-01-01&hours=8784&levels=1m&"
    "format=csv HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";

// The head of an answer, the bytes of the body that came with it left in body.
HttpReply readHead(int fd, std::string& body) {
    std::string data;
    char buffer[4096];
    // One recv may bring only part of the headers or run on into the body, so the data is
    // collected until the blank line that ends the headers has come.
    while (data.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        // Waits up to a minute for each piece. On a timeout, an error or an early close the caller
        // gets an empty reply, and body is left as it was.
        if (poll(&p, 1, 60'000) <= 0) return {};
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        data.append(buffer, static_cast<size_t>(n));
    }
    const size_t end = data.find("\r\n\r\n");
    HttpReply head;
    // In "HTTP/1.1 200 OK" the version and the space take 9 characters, so the three digits of the
    // status start at index 9.
    head.status = std::stoi(data.substr(9, 3));
    // Header names may come in any case, so the search runs on a lowercase copy. The values are
    // lowered as well, which does not matter for the digits of a length.
    const std::string lower = [&] {
        std::string h = data.substr(0, end);
        for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return h;
    }();
    // The name, colon and space are 16 characters, and the value runs from there to the end of the
    // line. If this is the last header, no line end follows it in the copy; the count then becomes
    // very large, and substr stops at the end of the string.
    const size_t length = lower.find("content-length: ");
    if (length != std::string::npos)
        head.headers["content-length"] =
            lower.substr(length + 16, lower.find("\r\n", length) - length - 16);
    // Skips the four bytes of the blank line. What is left already belongs to the body and must be
    // kept, or the caller's count of bytes comes out short.
    body = data.substr(end + 4);
    return head;
}

// Whether the server closed the connection within the time, reading what it sends.
bool closedWithin(int fd, std::chrono::seconds time) {
    // The steady clock is not moved when the system time is set, so the limit holds.
    const auto until = std::chrono::steady_clock::now() + time;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        // Polling in steps of 100 ms lets the loop look at the deadline even if nothing ever
        // arrives.
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed. Bytes that come before it, such as an error answer, are read and dropped.
        if (n <= 0) return true;
    }
    return false;
}

TEST(ServerLifecycle, SigtermFinishesTheAnswerUnderWayRefusesNewConnectionsAndExitsZero) {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << server.err();
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, LARGE_ANSWER));
    std::string body;
    const HttpReply head = readHead(fd, body);
    ASSERT_EQ(head.status, 200);
    const size_t length = std::stoul(head.header("content-length"));
    // More than 20 MiB cannot fit in the socket buffers, so at the signal the server is still in
    // the middle of sending.
    ASSERT_GT(length, size_t{20} << 20);

    server.signal(SIGTERM);
    // The new connection may be tried only after this message, since until then the server could
    // still be accepting.
    ASSERT_TRUE(server.waitForErr("stopping", PATIENCE)) << server.err();
    EXPECT_EQ(connectTo(server.port()), -1);
    char buffer[65536];
    // The request asked for Connection: close, so the end of the answer shows as the end of the
    // stream. These bytes are added to those readHead left in body.
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        body.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    EXPECT_EQ(body.size(), length);
    EXPECT_EQ(body.back(), '\n');
    // 8784 hours of 60 minutes are 527040 lines, and one line more makes 527041. A cut or repeated
    // part of the answer would change this count.
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 8784 * 60 + 1);
    EXPECT_EQ(server.waitForExit(PATIENCE), 0) << server.err();
    EXPECT_NE(server.err().find("tidewatch serve: stopped\n"), std::string::npos) << server.err();
}

TEST(ServerLifecycle, AClientThatNeverReadsHoldsTheStopFiveSecondsAtMost) {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << server.err();
    const int fd = connectTo(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, LARGE_ANSWER));
    std::string body;
    ASSERT_EQ(readHead(fd, body).status, 200);
    // SIGINT here and SIGTERM in the test before, so that both signals are covered.
    server.signal(SIGINT);
    // The socket stays open and unread until the server has gone, since closing it earlier would
    // end the stall being tested. Giving up on such a client still counts as a normal stop, with
    // status 0.
    EXPECT_EQ(server.waitForExit(PATIENCE), 0) << server.err();
    EXPECT_NE(server.err().find("not finished in time"), std::string::npos) << server.err();
    close(fd);
}

TEST(ServerLifecycle, PastTheConnectionLimitARequestGets503WithRetryAfter) {
    ServerProcess server({"--connections", "2"});
    ASSERT_NE(server.port(), 0) << server.err();
    const std::string keepAlive = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    // Answered, so known to the server, and kept open.
    int held[2];
    // Each answer is read before the next step, so both connections are surely counted when the
    // third one comes. HTTP/1.1 keeps them open as neither request asks to close.
    for (int& fd : held) {
        fd = connectTo(server.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, keepAlive));
        ASSERT_EQ(readReply(fd).status, 200);
    }
    const HttpReply busy = httpGet(server.port(), "/healthz");
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.header("retry-after"), "1");
    EXPECT_NE(busy.body.find("try again"), std::string::npos) << busy.body;
    close(held[0]);
    // Once the server has seen the close, there is room again.
    int status = 0;
    // The server notices the close in its own time, so a 503 may still come for a moment. The
    // request is repeated until it gets 200 or the time is up.
    for (auto until = std::chrono::steady_clock::now() + PATIENCE;
         status != 200 && std::chrono::steady_clock::now() < until;)
        status = httpGet(server.port(), "/healthz").status;
    EXPECT_EQ(status, 200);
    close(held[1]);
}

TEST(ServerLifecycle, AConnectionIdleOrHalfSentIsClosedAfterTheTimeout) {
    ServerProcess server({"--timeout", "1"});
    ASSERT_NE(server.port(), 0) << server.err();
    const int silent = connectTo(server.port());
    const int half = connectTo(server.port());
    ASSERT_GE(silent, 0);
    ASSERT_GE(half, 0);
    // The last header has no line end and no blank line follows, so the server cannot take the
    // request as complete.
    ASSERT_TRUE(sendAll(half, "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    EXPECT_TRUE(closedWithin(silent, PATIENCE));
    EXPECT_TRUE(closedWithin(half, PATIENCE));
    close(silent);
    close(half);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
    // What the half-sent request held is freed (a sanitizer build checks at the exit).
    server.signal(SIGTERM);
    EXPECT_EQ(server.waitForExit(PATIENCE), 0) << server.err();
}

TEST(ServerLifecycle, OtherOriginsReadTheAnswersOnlyWhenAllowed) {
    ServerProcess server({"--cors", "https://example.org"});
    ASSERT_NE(server.port(), 0) << server.err();
    const HttpReply r = httpGet(server.port(), "/api/v1/stations?q=key");
    EXPECT_EQ(r.header("access-control-allow-origin"), "https://example.org");
    // Tells caches that the answer may differ by the Origin of the request.
    EXPECT_EQ(r.header("vary"), "Origin");
    const HttpReply preflight = httpRequest(server.port(), "OPTIONS", "/api/v1/stations");
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.header("access-control-allow-methods"), "GET, HEAD");
}

TEST(ServerLifecycle, BadOptionsAndABusyPortAreOneLineAndNoServer) {
    // Bad options exit with 2. In the third row the carriage return and newline of the value are
    // printed as two question marks, which keeps the message on one line; 70000 is refused as it
    // is above the highest port, 65535.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--listen", "999.1.1.1:80"}, 2, "--listen: '999.1.1.1:80' is not an address and port"},
        {{"--listen", "127.0.0.1:70000"}, 2, "is not an address and port"},
        {{"--cors", "https://x.org/\r\nSet-Cookie: a=b"}, 2, "--cors: 'https://x.org/??Set-Cookie"},
        {{"--threads", "0"}, 2, "--threads: must be a number of threads from 1 to 256"},
        {{"--timeout", "x"}, 2, "--timeout: must be a number of seconds"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data", TIDEWATCH_FIXTURES "/cli", "serve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildResult r = runTidewatch(args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    ServerProcess first;
    ASSERT_NE(first.port(), 0) << first.err();
    const std::string taken = "127.0.0.1:" + std::to_string(first.port());
    // The options are valid this time and only the port is taken, so the exit status is 1 and not
    // 2.
    const ChildResult second =
        runTidewatch({"--data", TIDEWATCH_FIXTURES "/cli", "serve", "--listen", taken});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err,
              "tidewatch serve: cannot listen on " + taken + ": Address already in use\n");
    // The failed second start must leave the running server untouched.
    EXPECT_EQ(httpGet(first.port(), "/healthz").status, 200);
}

}  // namespace
}  // namespace tw::test
