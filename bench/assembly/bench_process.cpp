/*
 * Runs a child program under /usr/bin/time with posix_spawn. Its wall time is taken on the
 * monotonic clock, and its peak resident set and processor time are read from the file time
 * writes. mergedEnvironment and pointers build the argv and envp arrays that posix_spawn takes;
 * readUsage reads the figures back after the child is reaped. now and cpuNow are also there for
 * callers timing work in their own process.
 */
#include "bench_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace velmora::bench {

double cpuNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

namespace {

// The pointers point into texts, which must outlive the list and stay unchanged; the list ends in
// nullptr, as argv and envp must.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Extra entries come first, and an inherited entry is dropped when an extra one sets the same
// name: extra "QT_QPA_PLATFORM=offscreen" replaces an inherited QT_QPA_PLATFORM=xcb.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> all(extra);
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        const std::string name(*entry, equals ? std::size_t(equals - *entry) : 0);
        bool replaced = false;
        for (const std::string& e : extra)
            replaced = replaced || e.compare(0, name.size() + 1, name + '=') == 0;
        if (!replaced) all.emplace_back(*entry);
    }
    return all;
}

// The figures /usr/bin/time wrote on its last line (after any notes): peak kilobytes, user and
// system seconds.
void readUsage(const std::string& path, ProcessRun& run) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    char line[256];
    long kilobytes = 0;
    double user = 0, system = 0;
    // Each line that parses as three numbers overwrites the figures, so the last one wins.
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "%ld %lf %lf", &kilobytes, &user, &system) == 3) {
            // time's %M is in kilobytes; 204800 gives 200 MB.
            run.peakMegabytes = double(kilobytes) / 1024.0;
            run.cpuSeconds = user + system;
        }
    std::fclose(f);
}

} // namespace

ProcessRun runProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& outputPath) {
    // The process id in the name keeps concurrent benchmark processes apart.
    const std::string usage = "/tmp/velmora-bench-rss." + std::to_string(::getpid());
    std::vector<std::string> argv{"/usr/bin/time", "-f", "%M %U %S", "-o", usage, program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = mergedEnvironment(environment);
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envpp = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected; standard error stays with the parent's.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ProcessRun run;
    const double start = now();
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envpp.data());
    posix_spawn_file_actions_destroy(&actions);
    // When spawning fails, the run keeps status -1 and zero figures.
    if (error != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // The wall time also covers /usr/bin/time's own start.
    run.seconds = now() - start;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    readUsage(usage, run);
    std::remove(usage.c_str());
    return run;
}

} // namespace velmora::bench
