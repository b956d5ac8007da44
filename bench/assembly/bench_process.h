#pragma once
// Timed child processes: wall time from start to exit and the child's peak resident set.

#include <string>
#include <vector>

namespace velmora::bench {

struct ProcessRun {
    double seconds = 0;
    double peakMegabytes = 0; // maximum resident set size, as /usr/bin/time reports it
    double cpuSeconds = 0;    // user and system time
    int status = -1;          // exit status, -1 when it did not exit normally
};

// Runs program with arguments (extra environment "NAME=value" entries added), standard output to
// outputPath ("/dev/null" to drop it), under /usr/bin/time: the resource usage a parent reads
// back would also count the parent's own resident set, which the spawned process starts from.
ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {},
                      const std::string& outputPath = "/dev/null");

// Seconds of the monotonic clock.
double now();
// User and system seconds this process has used so far.
double cpuNow();

} // namespace velmora::bench
