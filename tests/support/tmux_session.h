#pragma once
// A private tmux server (a socket of its own) with one pane, for tests of the program in a real
// terminal: send-keys types, capture-pane reads.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace tw::test {

struct TmuxOptions {
    // What the pane runs, through the shell. Empty: a plain bash that prompts with
    // TmuxSession::PROMPT and a blank.
    std::string command;
    unsigned short cols = 80;
    unsigned short rows = 25;
};

class TmuxSession {
  public:
    // LANG is C.UTF-8 in the pane.
    explicit TmuxSession(const TmuxOptions& options = {});
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Without its blank: capture-pane drops trailing blanks.
    static constexpr const char* PROMPT = "tw$";
    static constexpr std::chrono::milliseconds WAIT = std::chrono::seconds(20);
    static bool available();

    // Running, and for the plain shell, prompting.
    bool started() const { return started_; }
    // Types text literally; "\n" in it is sent as the Enter key.
    void type(const std::string& text);
    void sendKey(const std::string& tmuxKeyName);  // "C-c", "Enter", "NPage", ...
    std::string capture();
    std::string format(const std::string& fmt);  // tmux display -p
    // Polls the pane until it holds text; false after the timeout. pane, when given, receives
    // the last capture: the one that holds the text, if any.
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = WAIT,
                 std::string* pane = nullptr);
    // Appends every byte written to the pane's terminal to file, until stopPipe.
    bool pipeOutput(const std::string& file);
    void stopPipe();
    // The pid of the process the pane's shell runs in the foreground, 0 when none.
    pid_t foregroundChild();

  private:
    std::string tmux(const std::string& args);
    std::string socket_;
    bool started_ = false;
};

// Waits until the process has ended (gone or a zombie); false after the timeout.
bool waitForExit(pid_t pid, std::chrono::milliseconds timeout);

// Quotes a text for the shell.
std::string shellQuote(const std::string& text);

}  // namespace tw::test
