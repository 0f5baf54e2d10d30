// The terminal backend driven through a pseudo-terminal, as a user's terminal would drive it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace tw {
namespace {

class PtyRun {
  public:
    PtyRun(const std::filesystem::path& data, unsigned short cols, unsigned short rows) {
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("TIDEWATCH_GRAPHICS", "text", 1);  // no terminal query to wait for
            execl(TIDEWATCH_BINARY, TIDEWATCH_BINARY, "--data", data.c_str(), nullptr);
            _exit(127);
        }
    }
    ~PtyRun() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool started() const { return pid_ > 0; }

    // Reads what the program writes until `text` appears (true) or 10 seconds pass.
    bool waitFor(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output_.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0 || !readSome(static_cast<int>(left))) return false;
        }
        return true;
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void resize(unsigned short cols, unsigned short rows) {
        winsize ws{};
        ws.ws_col = cols;
        ws.ws_row = rows;
        ioctl(master_, TIOCSWINSZ, &ws);
    }
    void signal(int sig) { kill(pid_, sig); }
    // The exit status, reading the output to the end meanwhile.
    int wait() {
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) readSome(100);
        exited_ = true;
        while (readSome(50)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    termios modes() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }
    const std::string& output() const { return output_; }

  private:
    bool readSome(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        output_.append(buf, static_cast<size_t>(n));
        return true;
    }
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
};

class TerminalBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::copyTree(std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data", data.path());
    }
    test::TempDir data;
};

TEST_F(TerminalBackendTest, SignalsEndTheProgramWithTheTerminalRestored) {
    struct Case {
        const char* how;
        int sig;  // 0: Ctrl-C typed
        int status;
    } cases[] = {{"Ctrl-C", 0, 128 + SIGINT},
                 {"SIGTERM", SIGTERM, 128 + SIGTERM},
                 {"SIGHUP", SIGHUP, 128 + SIGHUP}};
    for (const Case& c : cases) {
        PtyRun run(data.path(), 80, 25);
        ASSERT_TRUE(run.started());
        const termios before = run.modes();
        ASSERT_TRUE(run.waitFor("Initializing...")) << c.how << run.output();
        EXPECT_FALSE(run.modes().c_lflag & ICANON) << c.how;  // the program has the terminal
        if (c.sig == 0)
            run.send("\x03");
        else
            run.signal(c.sig);
        EXPECT_EQ(run.wait(), c.status) << c.how;
        const termios after = run.modes();
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG))
            << c.how;
        // Light grey on black was set, and the screen was handed back at the end.
        EXPECT_NE(run.output().find("\x1b[37m"), std::string::npos) << c.how;
        EXPECT_NE(run.output().find("\x1b[40m"), std::string::npos) << c.how;
        EXPECT_NE(run.output().find("\x1b[?1049l"), std::string::npos) << c.how;
    }
}

TEST_F(TerminalBackendTest, SmallTerminalAsksToBeEnlargedThenCarriesOn) {
    PtyRun run(data.path(), 60, 20);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitFor("at least 80 x 25")) << run.output();
    EXPECT_EQ(run.output().find("Initializing..."), std::string::npos);
    run.resize(100, 30);
    run.signal(SIGWINCH);
    EXPECT_TRUE(run.waitFor("Initializing...")) << run.output();
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(), 128 + SIGTERM);
}

}  // namespace
}  // namespace tw
