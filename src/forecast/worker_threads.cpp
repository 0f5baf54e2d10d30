/*
 * Runs one function on several threads, keeping those that started when a later start fails.
 */
#include "forecast/worker_threads.h"

#include <new>
#include <system_error>

namespace tw {

WorkerThreads::WorkerThreads(size_t count, const std::function<void()>& work) {
    try {
        threads_.reserve(count);
        for (size_t t = 0; t < count; ++t) threads_.emplace_back(work);
    } catch (const std::system_error&) {
        // Those that started do the work.
    } catch (const std::bad_alloc&) {
    }
}

WorkerThreads::~WorkerThreads() {
    join();
}

void WorkerThreads::join() {
    // A joined thread is no longer joinable, so the destructor can follow an explicit join.
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

}  // namespace tw
