// What the side-by-side benchmarks share: running a program or this one in
// a child process of its own, its wall time and peak memory, and medians.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace side_by_side {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak memory of this process, or of the largest child it waited for.
inline double peakMegabytes(int who = RUSAGE_SELF) {
    rusage usage;
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Run {
    double seconds = 0;
    double peak = 0;
};

// Runs the program to its end with its standard output read into out;
// answers its peak memory and wall time (zeros when it failed).
inline Run spawnAndWait(std::vector<std::string> args, std::string& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char chunk[4096];
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    Run run;
    rusage usage{};
    int status = 0;
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::cerr << args[0] << " failed\n";
        return run;
    }
    run.seconds = secondsSince(start);
    run.peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

inline Run xmllintRun(const std::string& path) {
    std::string out;
    return spawnAndWait({"xmllint", "--noout", path}, out);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Record, typename Field>
double medianOf(const std::vector<Record>& records, Field field) {
    std::vector<double> values;
    for (const Record& record : records)
        values.push_back(record.*field);
    return median(values);
}

} // namespace side_by_side
