#include "console/backends/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace tw {

namespace {

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Position just past a complete answer that starts at `start`, or npos.
size_t answerEnd(std::string_view s, size_t start) {
    for (size_t i = start + 3; i < s.size(); ++i) {
        char c = s[i];
        if (c == 'c') return i + 1;
        if (!((c >= '0' && c <= '9') || c == ';')) return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Takes the answer ESC [ 4 ; height ; width t out of received.
void takeTextAreaSize(std::string& received, int& width, int& height) {
    for (size_t start = received.find("\x1b[4;"); start != std::string::npos;
         start = received.find("\x1b[4;", start + 1)) {
        int values[2] = {0, 0};
        int field = 0;
        size_t i = start + 4;
        bool digits = false;
        for (; i < received.size() && field < 2; ++i) {
            char c = received[i];
            if (c >= '0' && c <= '9') {
                if (values[field] < 100000) values[field] = values[field] * 10 + (c - '0');
                digits = true;
            } else if (c == ';' && field == 0 && digits) {
                ++field;
                digits = false;
            } else if (c == 't' && field == 1 && digits) {
                height = values[0];
                width = values[1];
                received.erase(start, i + 1 - start);
                return;
            } else {
                break;
            }
        }
    }
}

}  // namespace

DeviceAttributes parseDeviceAttributes(std::string_view answer) {
    DeviceAttributes result;
    std::string rest(answer);
    takeTextAreaSize(rest, result.textAreaWidth, result.textAreaHeight);
    std::string_view received = rest;
    size_t start = received.find("\x1b[?");
    size_t end = start == std::string_view::npos ? start : answerEnd(received, start);
    if (end == std::string_view::npos) {
        result.typedAhead = std::string(received);
        return result;
    }
    result.answered = true;
    std::string_view params = received.substr(start + 3, end - start - 4);
    // The first number is the terminal class; the rest are its features.
    size_t pos = params.find(';');
    while (pos != std::string_view::npos) {
        size_t next = params.find(';', pos + 1);
        std::string_view p =
            params.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
        if (p == "4") result.sixel = true;
        pos = next;
    }
    result.typedAhead = std::string(received.substr(0, start)) + std::string(received.substr(end));
    return result;
}

DeviceAttributes queryDeviceAttributes(int inFd, int outFd, int timeoutMs) {
    termios saved{};
    if (tcgetattr(inFd, &saved) != 0) return {};
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(inFd, TCSANOW, &raw) != 0) return {};

    std::string received;
    // Terminals answer in order, so the size (where it is answered at all) comes first.
    static constexpr char QUERY[] = "\x1b[14t\x1b[c";
    if (write(outFd, QUERY, sizeof QUERY - 1) == static_cast<ssize_t>(sizeof QUERY - 1)) {
        const long long deadline = nowMs() + timeoutMs;
        while (true) {
            size_t start = received.find("\x1b[?");
            if (start != std::string::npos && answerEnd(received, start) != std::string::npos)
                break;
            long long left = deadline - nowMs();
            if (left <= 0) break;
            pollfd pfd{inFd, POLLIN, 0};
            int n = poll(&pfd, 1, static_cast<int>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            char buf[256];
            ssize_t got = read(inFd, buf, sizeof buf);
            if (got <= 0) break;
            received.append(buf, static_cast<size_t>(got));
        }
    }
    tcsetattr(inFd, TCSANOW, &saved);
    return parseDeviceAttributes(received);
}

}  // namespace tw
