#pragma once
// `tidewatch serve` run by a test: on a loopback port the system picks, read back from the
// line the server writes when it listens; stopped and waited for when the object goes, so that
// nothing is left running.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tw::test {

class ServerProcess {
  public:
    // args after `serve` (--listen 127.0.0.1:0 comes first); data: the data directory.
    explicit ServerProcess(const std::vector<std::string>& args = {},
                           const std::string& data = TIDEWATCH_FIXTURES "/cli");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // 0 when the server did not come to listen (its standard error then says why).
    uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }
    void signal(int number) const;
    // The exit status (128 + a signal's number when one ended it), once it has exited.
    std::optional<int> waitForExit(std::chrono::seconds timeout);
    // Standard error so far.
    std::string err() const;
    // Until standard error holds text (true), or the time is up or the server has gone.
    bool waitForErr(const std::string& text, std::chrono::seconds timeout) const;

  private:
    void readErr(int fd);

    pid_t pid_ = -1;
    uint16_t port_ = 0;
    std::optional<int> status_;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::string err_;
    bool errClosed_ = false;
    std::thread reader_;
};

}  // namespace tw::test
