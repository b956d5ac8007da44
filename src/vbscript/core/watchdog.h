// The time-out of a run: a watcher thread raises a flag when the deadline passes, so the
// running code learns of it by reading one flag at every loop turn and call, however slow or
// fast its loop bodies are, and sleeps end at the deadline.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace vbs {

class Watchdog {
public:
    using Clock = std::chrono::steady_clock;

    Watchdog() = default;
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Starts watching: the flag rises milliseconds from now.
    void arm(int64_t milliseconds);
    // Stops watching and lowers the flag.
    void disarm();
    bool expired() const { return expired_.load(std::memory_order_relaxed); }
    // Sleeps for the time, or until the deadline when that comes first: false then.
    bool sleepFor(int64_t milliseconds);

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Clock::time_point> deadline_;
    bool quit_ = false;
    std::atomic<bool> expired_{false};
    std::thread thread_;
};

} // namespace vbs
