#include "support/tmux_session.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace tw::test {

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A name no other session of this process has had: a server that is still going away must
// never be reached by the next session.
std::string uniqueSocketName() {
    static std::atomic<unsigned> sessions{0};
    return "tw-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
}

// Waits until the process is gone. The server is not our child, and its pid may be reused
// once it is: a pidfd names this process only.
void waitForServerExit(pid_t pid) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        waitForExit(pid, std::chrono::seconds(10));
        return;
    }
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 10000);
    close(fd);
}

}  // namespace

std::string shellQuote(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool TmuxSession::available() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const TmuxOptions& options)
    : socket_((dir_.path() / uniqueSocketName()).string()) {
    const std::string command =
        options.command.empty()
            ? "env -u PROMPT_COMMAND PS1=" + shellQuote(std::string(PROMPT) + " ") +
                  " LANG=C.UTF-8 TERM=screen bash --norc --noprofile"
            : options.command;
    // A test process that is killed runs no destructor: the server then ends itself. The
    // watch starts with the server, in the same tmux command, so that no moment is left open.
    const std::string watch = "while kill -0 " + std::to_string(getpid()) +
                              " 2>/dev/null; do sleep 1; done; tmux -S " + shellQuote(socket_) +
                              " kill-server; rm -rf " + shellQuote(dir_.path().string());
    started_ = std::system(("LANG=C.UTF-8 tmux -u -S " + shellQuote(socket_) +
                            " -f /dev/null new-session -d -x " + std::to_string(options.cols) +
                            " -y " + std::to_string(options.rows) + " -s tw " +
                            shellQuote(command) + " \\; run-shell -b " + shellQuote(watch))
                               .c_str()) == 0;
    if (started_) server_ = static_cast<pid_t>(std::atoi(format("#{pid}").c_str()));
    if (started_ && options.command.empty()) started_ = waitFor(PROMPT);
}

TmuxSession::~TmuxSession() {
    // kill-server returns before the server has gone.
    tmux("kill-server");
    if (server_ > 0) waitForServerExit(server_);
}

std::string TmuxSession::tmux(const std::string& args) {
    return run("LANG=C.UTF-8 tmux -u -S " + shellQuote(socket_) + " " + args + " 2>/dev/null");
}

void TmuxSession::type(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string piece = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!piece.empty()) tmux("send-keys -t tw -l " + shellQuote(piece));
        if (nl == std::string::npos) break;
        tmux("send-keys -t tw Enter");
        start = nl + 1;
    }
}

void TmuxSession::sendKey(const std::string& tmuxKeyName) {
    tmux("send-keys -t tw " + shellQuote(tmuxKeyName));
}

std::string TmuxSession::capture() {
    return tmux("capture-pane -p -t tw");
}

std::string TmuxSession::format(const std::string& fmt) {
    return trimmed(tmux("display -p -t tw " + shellQuote(fmt)));
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& done,
                            std::chrono::milliseconds timeout, std::string* pane) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::string shown = capture();
        const bool found = done(shown);
        if (pane) *pane = std::move(shown);
        if (found) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout,
                          std::string* pane) {
    return waitUntil(
        [&](const std::string& shown) { return shown.find(text) != std::string::npos; }, timeout,
        pane);
}

bool TmuxSession::waitForFormat(const std::string& fmt, const std::string& value,
                                std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (format(fmt) != value) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string TmuxSession::settledCaptureWith(const std::string& text) {
    std::string previous;
    std::string pane;
    const bool settled = waitUntil(
        [&](const std::string& shown) {
            const bool same = shown == previous;
            previous = shown;
            return same && shown.find(text) != std::string::npos;
        },
        WAIT, &pane);
    return settled ? pane : "";
}

bool TmuxSession::pipeOutput(const std::string& file) {
    // The pipe's cat still writes what it has read after tmux closed the pipe: the mark says
    // that it has finished.
    pipeDone_ = file + ".done";
    tmux("pipe-pane -O -t tw " +
         shellQuote("cat >> " + shellQuote(file) + "; : > " + shellQuote(pipeDone_)));
    return format("#{pane_pipe}") == "1";
}

bool TmuxSession::stopPipe() {
    tmux("pipe-pane -t tw");
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    while (!fs::exists(pipeDone_)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

pid_t TmuxSession::foregroundChild() {
    std::string shell = format("#{pane_pid}");
    if (shell.empty()) return 0;
    std::ifstream in("/proc/" + shell + "/task/" + shell + "/children");
    pid_t child = 0;
    in >> child;
    return child;
}

bool waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        if (!stat) return true;
        std::string all;
        std::getline(stat, all);
        size_t close = all.rfind(')');
        if (close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'Z')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace tw::test
