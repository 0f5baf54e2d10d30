// The graph on a terminal that shows sixel images: the test plays the terminal through a
// pseudo-terminal, answers the program's questions and decodes the image it is sent.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sixel/sixel.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/program_run.h"

namespace tw::test {
namespace {

class SixelTerminal {
  public:
    explicit SixelTerminal(const std::filesystem::path& data) {
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;  // no pixel size: the program has to ask
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("TIDEWATCH_GRAPHICS");
            execl(TIDEWATCH_BINARY, TIDEWATCH_BINARY, "--data", data.c_str(), nullptr);
            _exit(127);
        }
    }
    ~SixelTerminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool started() const { return pid_ > 0; }

    // Reads until text appears after position from (true), or 10 seconds pass.
    bool waitFor(const std::string& text, size_t from = 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output_.find(text, from) == std::string::npos) {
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
    std::string output_;
};

TEST(SixelTerminal, TheGraphIsAnImageScaledToTheTextAreaAndTheTableComesBack) {
    FixtureData data("present");
    SixelTerminal term(data.path());
    ASSERT_TRUE(term.started());
    ASSERT_TRUE(term.waitFor("\x1b[c"));
    // A sixel terminal whose text area is 640 x 400 pixels (80 x 25 cells of 8 x 16).
    term.send("\x1b[4;400;640t\x1b[?62;4;22c");
    ASSERT_TRUE(term.waitFor("Press <ENTER>"));
    term.send("\r");
    ASSERT_TRUE(term.waitFor("(mm,dd,yyyy)"));
    term.send("7,15,2027\r3\rfyy1y");
    ASSERT_TRUE(term.waitFor("<X> to exit."));

    const size_t beforeGraph = term.output().size();
    term.send("G");
    ASSERT_TRUE(term.waitFor("\x1bP", beforeGraph));
    const size_t begin = term.output().find("\x1bP", beforeGraph);
    ASSERT_TRUE(term.waitFor("\x1b\\", begin));
    const size_t end = term.output().find("\x1b\\", begin) + 2;
    std::string image = term.output().substr(begin, end - begin);
    EXPECT_EQ(term.output().substr(begin - 3, 3), "\x1b[H");  // drawn at the top left

    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colours = 0;
    ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(image.data()),
                                               static_cast<int>(image.size()), &pixels, &width,
                                               &height, &palette, &colours, nullptr)));
    // Scaled to leave the last text row free, so that the terminal never scrolls.
    EXPECT_EQ(width, 512);
    EXPECT_LE(height, 384 + 5);
    EXPECT_GE(height, 384);
    // The frame's top-left corner, (40, 100) of the framebuffer, at 0.8 of its place.
    EXPECT_GT(palette[pixels[static_cast<size_t>(80) * width + 32] * 3], 0x80);
    std::free(pixels);
    std::free(palette);

    const size_t beforeReturn = term.output().size();
    term.send("R");
    ASSERT_TRUE(term.waitFor("<X> to exit.", beforeReturn));
    // The whole screen is cleared and drawn again, so no part of the picture stays.
    EXPECT_NE(term.output().find("\x1b[H\x1b[2J", beforeReturn), std::string::npos);
    EXPECT_NE(term.output().find("16:53", beforeReturn), std::string::npos);
}

}  // namespace
}  // namespace tw::test
