#pragma once
#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Moment.h"

namespace ressona::latency {

// A program started by the harness. The moment of its start is taken just before it is
// spawned, and the moment of its end by a thread that does nothing but wait for it.
class ChildProcess {
 public:
  // Starts argv[0] in a process group of its own, with this process's environment plus
  // `environment`, its output appended to `log`. Throws std::runtime_error when it cannot be
  // spawned.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& environment,
               const std::filesystem::path& log);
  // Ends it and what it started in its group (SIGTERM, then SIGKILL) if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  Instant StartedAt() const { return started_; }
  pid_t Pid() const { return pid_; }
  // The moment it ended, or nullopt if it still runs after `limit`.
  std::optional<Instant> WaitForExit(Duration limit);

 private:
  pid_t pid_ = -1;
  Instant started_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<Instant> endedAt_;
  std::thread waiter_;
};

}  // namespace ressona::latency
