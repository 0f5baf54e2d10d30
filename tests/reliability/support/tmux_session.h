#pragma once
// A private tmux server with one 80x25 pane running a plain bash, for tests of the program in a
// real terminal.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace tw::test {

class TmuxSession {
  public:
    // The shell prompts with PROMPT and a blank; LANG is C.UTF-8.
    TmuxSession();
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    static constexpr const char* PROMPT = "tw$";
    static bool available();

    bool started() const { return started_; }
    // Types text literally; "\n" in it is sent as the Enter key.
    void type(const std::string& text);
    void sendKey(const std::string& tmuxKeyName);  // "C-c", "Enter", ...
    std::string capture();
    std::string format(const std::string& fmt);  // tmux display -p
    // Polls the pane until it holds text; false after the timeout.
    bool waitFor(const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Appends every byte written to the pane's terminal to file, until stopPipe.
    bool pipeOutput(const std::string& file);
    void stopPipe();
    // The pid of the process the shell runs in the foreground, 0 when none.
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
