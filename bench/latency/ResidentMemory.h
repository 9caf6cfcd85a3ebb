#pragma once
#include <sys/types.h>

namespace ressona::latency {

// The process's resident set (VmRSS of /proc/PID/status) in kilobytes; -1 when it cannot be read.
long ResidentKilobytes(pid_t pid);

}  // namespace ressona::latency
