#include "support/tmux_session.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace tw::test {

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
    : socket_("tw-test-" + std::to_string(getpid()) + "-" +
              std::to_string(reinterpret_cast<uintptr_t>(this) % 100000)) {
    const std::string command =
        options.command.empty()
            ? "env -u PROMPT_COMMAND PS1=" + shellQuote(std::string(PROMPT) + " ") +
                  " LANG=C.UTF-8 TERM=screen bash --norc --noprofile"
            : options.command;
    started_ = std::system(("LANG=C.UTF-8 tmux -u -L " + socket_ +
                            " -f /dev/null new-session -d -x " + std::to_string(options.cols) +
                            " -y " + std::to_string(options.rows) + " -s tw " + shellQuote(command))
                               .c_str()) == 0;
    if (started_ && options.command.empty()) started_ = waitFor(PROMPT);
}

TmuxSession::~TmuxSession() {
    if (std::system(("tmux -L " + socket_ + " kill-server >/dev/null 2>&1").c_str()) != 0) {
        // Nothing to do: the server may have gone already.
    }
}

std::string TmuxSession::tmux(const std::string& args) {
    return run("LANG=C.UTF-8 tmux -u -L " + socket_ + " " + args + " 2>/dev/null");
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
    tmux("send-keys -t tw " + tmuxKeyName);
}

std::string TmuxSession::capture() {
    return tmux("capture-pane -p -t tw");
}

std::string TmuxSession::format(const std::string& fmt) {
    std::string out = tmux("display -p -t tw " + shellQuote(fmt));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout,
                          std::string* pane) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::string shown = capture();
        const bool found = shown.find(text) != std::string::npos;
        if (pane) *pane = std::move(shown);
        if (found) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TmuxSession::pipeOutput(const std::string& file) {
    tmux("pipe-pane -O -t tw " + shellQuote("cat >> " + shellQuote(file)));
    return format("#{pane_pipe}") == "1";
}

void TmuxSession::stopPipe() {
    tmux("pipe-pane -t tw");
    // The pipe's cat may still be writing what it has read.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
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
