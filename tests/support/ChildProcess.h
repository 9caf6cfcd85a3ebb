#pragma once
// A program started by a test or a benchmark: its arguments, its environment, its output and
// its end. The moments of its start and end are kept for the latency benchmark. Owned and used
// on one thread; a thread of its own only waits for the end.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ressona::test {

using Instant = std::chrono::steady_clock::time_point;

// Whether the files that take a child's output are emptied first or written on at their end.
enum class OutputFiles { kEmptied, kAppended };

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH when it holds no '/') in a process group of its own, with
  // this process's environment changed by `environment` (a variable with an empty value is
  // removed) and standard input from /dev/null. Standard output goes to `output` and standard
  // error to `errors` when they are given, else where the caller's go; the same path for both
  // makes one file of them, in the order they were written. Throws std::runtime_error when the
  // program cannot be started.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& environment = {},
               const std::filesystem::path& output = {}, const std::filesystem::path& errors = {},
               OutputFiles files = OutputFiles::kEmptied);
  // A child still running is ended with everything it started in its group (SIGTERM, then
  // SIGKILL): no test leaves a process behind.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  Instant StartedAt() const { return started_; }
  bool Running();
  // To the child alone, not its group. A child that has ended is not signalled.
  void Signal(int signal);

  // The exit code (128 + the signal for a killed child), or nothing if it still runs when
  // `limit` has passed.
  std::optional<int> WaitForExit(std::chrono::steady_clock::duration limit);
  // The moment it ended, or nothing if it still runs when `limit` has passed.
  std::optional<Instant> WaitForEnd(std::chrono::steady_clock::duration limit);

 private:
  struct End {
    int exitCode;
    Instant at;
  };
  std::optional<End> WaitFor(std::chrono::steady_clock::duration limit);

  pid_t pid_ = -1;
  Instant started_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<End> end_;
  std::thread waiter_;
};

struct ToolResult {
  std::optional<int> exitCode;  // nothing when it had to be killed
  std::string output;
};

// Runs a command-line tool to its end (killing it after `limit`) and returns what it printed on
// standard output.
ToolResult RunTool(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& environment = {},
                   std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace ressona::test
