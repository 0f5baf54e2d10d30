#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/child_process.h"

namespace tw::test {

namespace {

constexpr std::chrono::seconds START_TIME{60};

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& data) {
    std::vector<std::string> argv = {TIDEWATCH_BINARY, "--data",   data,
                                     "serve",          "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), args.begin(), args.end());
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const ExecImage image(argv, {});
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(errPipe[1], 2);
        image.exec();
        _exit(127);
    }
    close(errPipe[1]);
    reader_ = std::thread([this, fd = errPipe[0]] { readErr(fd); });
    const std::string listening = "listening on http://127.0.0.1:";
    if (!waitForErr(listening, START_TIME)) return;
    const std::string text = err();
    const size_t at = text.find(listening) + listening.size();
    port_ = static_cast<uint16_t>(std::stoi(text.substr(at)));
}

ServerProcess::~ServerProcess() {
    // Stopped as a service is; killed only when it does not stop.
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitForExit(std::chrono::seconds(20));
    }
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
}

void ServerProcess::readErr(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        const std::lock_guard<std::mutex> hold(lock_);
        err_.append(buffer, static_cast<size_t>(n));
        changed_.notify_all();
    }
    close(fd);
    const std::lock_guard<std::mutex> hold(lock_);
    errClosed_ = true;
    changed_.notify_all();
}

void ServerProcess::signal(int number) const {
    if (!status_) kill(pid_, number);
}

std::optional<int> ServerProcess::waitForExit(std::chrono::seconds timeout) {
    if (status_) return status_;
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        // The end of standard error comes with the exit: wait for it rather than poll fast.
        std::unique_lock<std::mutex> hold(lock_);
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        changed_.wait_for(hold, std::chrono::milliseconds(20));
    }
}

std::string ServerProcess::err() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return err_;
}

bool ServerProcess::waitForErr(const std::string& text, std::chrono::seconds timeout) const {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, timeout, [&] {
        return err_.find(text) != std::string::npos || errClosed_;
    }) && err_.find(text) != std::string::npos;
}

}  // namespace tw::test
