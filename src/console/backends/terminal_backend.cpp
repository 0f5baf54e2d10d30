#include "console/backends/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/cp437.h"
#include "console/backends/curses_row.h"
#include "console/backends/terminal_query.h"
#include "console/console.h"
#include "console/renderers/sixel_renderer.h"
#include "console/renderers/text_rows_renderer.h"

// Last: curses defines macros (KEY_ENTER among them) that clash with names of the console.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace tw {

namespace {

// Signal state has to be global: a handler can reach nothing else. The handler only records the
// signal and wakes the key wait through the pipe; the terminal is restored outside it.
volatile sig_atomic_t pendingSignal = 0;
int wakeFds[2] = {-1, -1};

extern "C" void onTerminatingSignal(int sig) {
    pendingSignal = sig;
    if (wakeFds[1] >= 0) {
        int saved = errno;
        char b = 1;
        [[maybe_unused]] ssize_t n = write(wakeFds[1], &b, 1);
        errno = saved;
    }
}

extern "C" void restoreTerminalAtExit() {
    if (!isendwin()) endwin();
}

// Ctrl-\ (SIGQUIT) too: its default, a core dump, would leave the terminal raw.
constexpr int TERMINATING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr short TEXT_PAIR = 1;
constexpr int HANG_UP_SIGNAL_WAIT_MS = 500;

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        size_t j = i + 1;
        for (int k = 0; k < extra && j < s.size(); ++k, ++j)
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        out += cp;
        i = j;
    }
    return out;
}

class TerminalBackend : public Backend {
  public:
    TerminalBackend() {
        for (int b = 32; b < 256; ++b)
            if (b != 127)
                fromUnicode_[cp437ToUnicode(static_cast<uint8_t>(b))] = static_cast<char>(b);
        const char* setting = std::getenv("TIDEWATCH_GRAPHICS");
        std::string graphics = setting ? setting : "";
        std::string typedAhead;
        if (graphics != "text") {
            // Forced sixel still asks: the answer also gives the text area's size in pixels.
            DeviceAttributes da = queryDeviceAttributes(STDIN_FILENO, STDOUT_FILENO, 300);
            sixel_ = graphics == "sixel" || da.sixel;
            typedAhead = da.typedAhead;
            textAreaWidth_ = da.textAreaWidth;
            textAreaHeight_ = da.textAreaHeight;
        }
        if (pipe(wakeFds) == 0) {
            for (int fd : wakeFds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            for (int fd : wakeFds) fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        screen_ = newterm(nullptr, stdout, stdin);
        if (!screen_) return;
        static const bool restoreAtExit = std::atexit(restoreTerminalAtExit) == 0;
        (void)restoreAtExit;  // once, however many backends a process makes
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        set_escdelay(25);
        curs_set(0);
        if (has_colors()) {
            start_color();
            init_pair(TEXT_PAIR, COLOR_WHITE, COLOR_BLACK);
            bkgdset(COLOR_PAIR(TEXT_PAIR));
        }
        // Keys typed while the terminal answered its query come first.
        for (auto it = typedAhead.rbegin(); it != typedAhead.rend(); ++it)
            ungetch(static_cast<unsigned char>(*it));
        struct sigaction sa {};
        sa.sa_handler = onTerminatingSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;  // no restart: the key wait must wake up
        for (int sig : TERMINATING_SIGNALS) sigaction(sig, &sa, nullptr);
        ok_ = true;
    }

    ~TerminalBackend() override {
        if (screen_) {
            if (!isendwin()) endwin();
            delscreen(screen_);
        }
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        for (int sig : TERMINATING_SIGNALS) sigaction(sig, &sa, nullptr);
        for (int& fd : wakeFds) {
            if (fd >= 0) close(fd);
            fd = -1;
        }
    }

    bool ok() const { return ok_; }

    Key pollKey() override {
        Key key = takeKey();
        // A caller that polls in a loop must not spin the CPU: after an empty poll the next
        // one waits a little in the OS (a key ends the wait at once, so none is late or lost).
        if (key.empty() && lastPollEmpty_) {
            waitForInput(20);
            key = takeKey();
        }
        lastPollEmpty_ = key.empty();
        return key;
    }

    Key waitKey() override {
        while (true) {
            Key key = takeKey();
            if (!key.empty()) return key;
            waitForInput(-1);
        }
    }

    void present(const Console& console) override {
        checkSignal();
        last_ = &console;
        draw();
    }

    bool supportsLargeGraphics() const override { return sixel_; }

  private:
    // The next key that means something here, "" when none waits.
    Key takeKey() {
        checkSignal();
        nodelay(stdscr, TRUE);
        while (true) {
            std::optional<Key> key = readKey();
            if (!key) return "";
            // Keys typed while the screen cannot be seen are dropped.
            if (!key->empty() && !tooSmall()) return *key;
        }
    }

    // Blocks until input or a signal arrives, at most timeoutMs (-1: no limit).
    void waitForInput(int timeoutMs) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
        int n = poll(fds, wakeFds[0] >= 0 ? 2 : 1, timeoutMs);
        if (n < 0 && errno != EINTR) throw ProgramExit{1};
        // The terminal went away: there is no one left to answer. Its SIGHUP may still be on
        // the way (the kernel wakes the key wait first; a shell passes it on to its jobs), and
        // an end by a signal must show as one.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            awaitSignal(HANG_UP_SIGNAL_WAIT_MS);
            checkSignal();
            throw ProgramExit{1};
        }
        if (wakeFds[0] >= 0 && (fds[1].revents & POLLIN)) {
            char buf[16];
            while (read(wakeFds[0], buf, sizeof buf) > 0) {
            }
        }
        checkSignal();
    }

    // Waits for a terminating signal on the wake pipe, at most timeoutMs.
    void awaitSignal(int timeoutMs) {
        if (wakeFds[0] < 0) return;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (pendingSignal == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            pollfd wake{wakeFds[0], POLLIN, 0};
            poll(&wake, 1, static_cast<int>(left.count()));
        }
    }

    void checkSignal() {
        if (pendingSignal != 0) throw ProgramExit{128 + pendingSignal};
    }

    bool tooSmall() const { return LINES < TextScreen::ROWS || COLS < TextGrid::COLS; }

    // One key, "" for a key that means nothing here, nothing when none waits.
    std::optional<Key> readKey() {
        wint_t ch = 0;
        int rc = wget_wch(stdscr, &ch);
        if (rc == ERR) return std::nullopt;
        if (rc == KEY_CODE_YES) {
            switch (ch) {
                case KEY_RESIZE:
                    forgetSixel();
                    draw();
                    return Key();
                case KEY_PPAGE:
                    return extendedKey(SCAN_PGUP);
                case KEY_NPAGE:
                    return extendedKey(SCAN_PGDN);
                case KEY_LEFT:
                    return extendedKey(SCAN_LEFT);
                case KEY_RIGHT:
                    return extendedKey(SCAN_RIGHT);
                case KEY_UP:
                    return extendedKey(72);
                case KEY_DOWN:
                    return extendedKey(80);
                case KEY_HOME:
                    return extendedKey(71);
                case KEY_END:
                    return extendedKey(79);
                case KEY_IC:
                    return extendedKey(82);
                case KEY_DC:
                    return extendedKey(83);
                case KEY_ENTER:
                    return Key(1, '\r');
                case KEY_BACKSPACE:
                    return Key(1, '\b');
                default:
                    if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10)))
                        return extendedKey(static_cast<char>(59 + (ch - KEY_F(1))));
                    return Key();
            }
        }
        if (ch == '\r' || ch == '\n') return Key(1, '\r');
        if (ch == 127 || ch == 8) return Key(1, '\b');
        if (ch == 27 || ch == '\t') return Key(1, static_cast<char>(ch));
        if (ch < 32) return Key();
        if (ch < 127) return Key(1, static_cast<char>(ch));
        auto it = fromUnicode_.find(static_cast<char32_t>(ch));
        return it == fromUnicode_.end() ? Key() : Key(1, it->second);
    }

    void drawRows(const std::vector<std::u32string>& rows) {
        for (size_t r = 0; r < rows.size() && static_cast<int>(r) < LINES; ++r)
            drawCursesRow(static_cast<int>(r), CursesRow(rows[r]), COLS);
    }

    void draw() {
        if (!last_) return;
        const Console& console = *last_;
        if (has_colors()) attrset(COLOR_PAIR(TEXT_PAIR));
        if (tooSmall()) {
            erase();
            std::string msg = "Please make the terminal at least 80 x 25 (now " +
                              std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
            mvaddnstr(0, 0, msg.c_str(), COLS);
            curs_set(0);
            forgetSixel();
            refresh();
            return;
        }
        std::vector<std::u32string> rows;
        const ScreenMode mode = console.mode();
        if (mode == ScreenMode::TEXT) {
            const TextGrid& page = console.screen().visible();
            for (int r = 1; r <= page.rows(); ++r) {
                std::u32string row;
                for (char b : page.rowText(r)) row += cp437ToUnicode(static_cast<uint8_t>(b));
                rows.push_back(row);
            }
            forgetSixel();
        } else if (mode == ScreenMode::GRAPHICS_640x480 && sixel_) {
            drawSixel(console.graphics());
            return;
        } else {
            for (const std::string& s : TextRowsRenderer::forMode(mode).rows(console.graphics()))
                rows.push_back(decodeUtf8(s));
            forgetSixel();
        }
        drawRows(rows);
        for (int r = static_cast<int>(rows.size()); r < LINES; ++r) {
            move(r, 0);
            clrtoeol();
        }
        if (console.cursorShown() && mode == ScreenMode::TEXT) {
            const TextGrid& page = console.screen().page(console.screen().activePage());
            move(page.row() - 1, std::min(page.col(), TextGrid::COLS) - 1);
            curs_set(1);
        } else {
            curs_set(0);
        }
        refresh();
    }

    // ncurses knows nothing of an image on the terminal: once text replaces it, every cell is
    // sent again so that no part of the picture stays behind the text page.
    void forgetSixel() {
        if (sixelShown_.empty()) return;
        clearok(curscr, TRUE);
        sixelShown_.clear();
    }

    // The image is sent only when it changed; ncurses knows nothing of it.
    void drawSixel(const Graphics& g) {
        if (sixelShown_ == g.pixels()) return;
        erase();
        curs_set(0);
        refresh();
        winsize ws{};
        int maxW = 640, maxH = 480;
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
            maxW = ws.ws_xpixel;
            maxH = ws.ws_ypixel - ws.ws_ypixel / std::max<int>(1, ws.ws_row);  // keep a row free
        } else if (textAreaWidth_ > 0 && textAreaHeight_ > 0) {
            maxW = textAreaWidth_;
            maxH = textAreaHeight_ - textAreaHeight_ / std::max(1, LINES);
        }
        std::string image = SixelRenderer(maxW, maxH).render(g);
        std::string out = "\x1b[H" + image;
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        sixelShown_ = g.pixels();
    }

    SCREEN* screen_ = nullptr;
    bool ok_ = false;
    bool sixel_ = false;
    int textAreaWidth_ = 0, textAreaHeight_ = 0;  // from the terminal's answer; 0 unknown
    bool lastPollEmpty_ = false;
    const Console* last_ = nullptr;
    std::vector<uint8_t> sixelShown_;
    std::unordered_map<char32_t, char> fromUnicode_;
};

}  // namespace

std::unique_ptr<Backend> makeTerminalBackend() {
    // Wide characters need the user's character set; numbers keep the C locale.
    std::setlocale(LC_CTYPE, "");
    auto backend = std::make_unique<TerminalBackend>();
    if (!backend->ok()) return nullptr;
    return backend;
}

}  // namespace tw
