/*
 * Reads per-thread CPU time from Linux /proc and finds the local X server's process. The CPU
 * functions read the first field of each thread's schedstat file, the nanoseconds it has run, and
 * add them up or return one. xServerOfDisplay scans each numeric /proc entry, splits its cmdline
 * with argumentsOf, and checks the program name and display.
 */
#include "bench/proc_cpu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

// A process that is gone or unreadable gives an empty directory walk through the error code, so
// the total is 0 rather than an exception.
long long cpuNanoseconds(pid_t pid, std::optional<pid_t> skippedThread) {
    long long total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // Thread directories are named by tid, so the skipped thread is matched as a decimal
        // string.
        if (skippedThread && task.path().filename() == std::to_string(*skippedThread)) continue;
        long long runNs = 0;
        // A thread whose file cannot be opened or parsed adds nothing to the total.
        if (std::ifstream(task.path() / "schedstat") >> runNs) total += runNs;
    }
    return total;
}

long long threadCpuNanoseconds(pid_t pid, pid_t tid) {
    long long runNs = 0;
    // The result stays 0 when the file cannot be opened or read.
    std::ifstream("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat") >>
        runNs;
    return runNs;
}

namespace {

std::vector<std::string> argumentsOf(const std::filesystem::path& process) {
    std::ifstream in(process / "cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    // cmdline ends each argument with a NUL, so "Xorg\0:1\0" gives {"Xorg", ":1"}. The last NUL
    // moves start to the end and stops the loop, and an empty file, as for kernel threads, gives
    // no arguments.
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return arguments;
}

}  // namespace

std::optional<pid_t> xServerOfDisplay() {
    const char* display = std::getenv("DISPLAY");
    // Only local displays such as ":1" are looked up; "host:0" or an unset DISPLAY gives none.
    if (!display || display[0] != ':') return std::nullopt;
    // ":1.0" is display ":1".
    const std::string name = std::string(display).substr(0, std::string(display).find('.'));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::vector<std::string> arguments = argumentsOf(entry.path());
        if (arguments.empty()) continue;
        const std::string program = std::filesystem::path(arguments[0]).filename();
        if (program != "X" && program != "Xorg" && program != "Xvfb" && program != "Xwayland")
            continue;
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            // The argument must equal the display name exactly, so ":1" does not match ":10".
            if (arguments[i] == name) return pid_t(std::stoi(pid));
        }
    }
    return std::nullopt;
}

}  // namespace bench
