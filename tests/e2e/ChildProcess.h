#pragma once
// A program started by a test: its arguments, its environment, its end.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ressona::e2e {

class ChildProcess {
 public:
  // Starts argv[0] with the test's own environment, changed by `environment` (a variable
  // with an empty value is removed). Standard output goes to `output` when one is given.
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& environment,
               const std::filesystem::path& output = {});
  // A child still running is killed: no test leaves a process behind.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  void Signal(int signal);

  // The exit code (128 + the signal for a killed child), or nothing if it is still
  // running when `limit` has passed.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);

 private:
  bool Reap(int options);

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

}  // namespace ressona::e2e

namespace ressona::e2e {

struct ToolResult {
  std::optional<int> exitCode;  // nothing when it had to be killed
  std::string output;
};

// Runs a command-line tool to its end (killing it after `limit`) and returns what it printed.
ToolResult RunTool(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& environment = {},
                   std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace ressona::e2e
