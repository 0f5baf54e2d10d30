#pragma once
// Threads that share one piece of work, as many of them as the system lets start.
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace tw {

class WorkerThreads {
  public:
    // Starts up to count threads, each running work, and stops at the first the system refuses
    // (a limit on the user's processes, no memory for a stack): the work must be one that any
    // number of them can finish, or the caller alone where none started.
    WorkerThreads(size_t count, const std::function<void()>& work);
    // Joins those still running.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    size_t started() const { return threads_.size(); }
    void join();

  private:
    std::vector<std::thread> threads_;
};

}  // namespace tw
