#pragma once

#include <sys/types.h>

#include <optional>

namespace bench {

// CPU time in nanoseconds that the kernel has counted for the threads of process `pid`, from
// /proc/<pid>/task/*/schedstat: all of them, or all but `skippedThread`. Threads that ended
// are not counted, so measure over spans in which the set of threads stays.
long long cpuNanoseconds(pid_t pid, std::optional<pid_t> skippedThread = std::nullopt);
// The same for thread `tid` of process `pid` alone.
long long threadCpuNanoseconds(pid_t pid, pid_t tid);

// The X server that serves $DISPLAY: a process of this machine named X, Xorg, Xvfb or Xwayland
// whose arguments name the display. None when there is no such display or process.
std::optional<pid_t> xServerOfDisplay();

}  // namespace bench
