/*
 * Times a run against a deadline from a second thread. arm sets the deadline under the mutex and
 * starts the watcher thread on first use. watch waits on the condition variable until that
 * deadline, then raises the atomic flag, clears the deadline and wakes every waiter, sleepFor
 * included. disarm clears both; the destructor sets quit_, wakes the watcher and joins it.
 */
#include "vbscript/core/watchdog.h"

namespace vbs {

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::arm(int64_t milliseconds) {
    {
        std::lock_guard lock(mutex_);
        deadline_ = Clock::now() + std::chrono::milliseconds(milliseconds);
        expired_.store(false, std::memory_order_relaxed);
        if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
    }
    changed_.notify_all();
}

void Watchdog::disarm() {
    {
        std::lock_guard lock(mutex_);
        deadline_.reset();
        expired_.store(false, std::memory_order_relaxed);
    }
    changed_.notify_all();
}

bool Watchdog::sleepFor(int64_t milliseconds) {
    std::unique_lock lock(mutex_);
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    // With no deadline, or a sleep that ends first, the full time is slept without holding the
    // mutex.
    if (!deadline_ || until < *deadline_) {
        lock.unlock();
        std::this_thread::sleep_until(until);
        return true;
    }
    // the watcher raises the flag at the deadline and wakes every waiter
    changed_.wait(lock, [this] { return expired() || !deadline_; });
    return false;
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!deadline_) {
            changed_.wait(lock);
            continue;
        }
        const auto deadline = *deadline_;
        changed_.wait_until(lock, deadline);
        // A changed deadline means arm or disarm ran during the wait; the clock check ignores
        // early wakeups.
        if (deadline_ == deadline && Clock::now() >= deadline) {
            expired_.store(true, std::memory_order_relaxed);
            deadline_.reset();
            changed_.notify_all();
        }
    }
}

} // namespace vbs
