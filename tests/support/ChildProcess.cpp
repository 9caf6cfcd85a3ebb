#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/TemporaryFolder.h"

extern char** environ;

namespace ressona::test {

namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    if (!changes.contains(variable.substr(0, variable.find('=')))) merged.push_back(variable);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) merged.push_back(name + "=" + value);
  return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void AddStreams(posix_spawn_file_actions_t& actions, const std::filesystem::path& output,
                const std::filesystem::path& errors, OutputFiles files) {
  const int flags = O_WRONLY | O_CREAT | (files == OutputFiles::kAppended ? O_APPEND : O_TRUNC);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!output.empty())
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), flags, 0644);
  if (errors.empty()) return;
  if (errors == output)
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), flags, 0644);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment,
                           const std::filesystem::path& output,
                           const std::filesystem::path& errors, OutputFiles files) {
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = MergedEnvironment(environment);
  std::vector<char*> argumentPointers = Pointers(arguments);
  std::vector<char*> variablePointers = Pointers(variables);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  AddStreams(actions, output, errors, files);
  // A group of its own, so that a child that hangs is ended with whatever it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  started_ = std::chrono::steady_clock::now();
  int error = posix_spawnp(&pid_, argumentPointers[0], &actions, &attributes,
                           argumentPointers.data(), variablePointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(error));

  // Waiter thread. WNOWAIT leaves the child a zombie until the destructor reaps it, so its pid
  // and group cannot be reused while this object may still signal them.
  waiter_ = std::thread([this] {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    const Instant now = std::chrono::steady_clock::now();
    const int code = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    std::lock_guard lock(mutex_);
    end_ = End{code, now};
    ended_.notify_all();
  });
}

ChildProcess::~ChildProcess() {
  if (!WaitFor(std::chrono::steady_clock::duration::zero())) {
    ::kill(-pid_, SIGTERM);
    ::kill(-pid_, SIGCONT);  // a stopped child takes SIGTERM only once it runs again
    if (!WaitFor(std::chrono::seconds(3))) ::kill(-pid_, SIGKILL);
  }
  waiter_.join();
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

std::optional<ChildProcess::End> ChildProcess::WaitFor(std::chrono::steady_clock::duration limit) {
  std::unique_lock lock(mutex_);
  ended_.wait_for(lock, limit, [this] { return end_.has_value(); });
  return end_;
}

bool ChildProcess::Running() { return !WaitFor(std::chrono::steady_clock::duration::zero()); }

void ChildProcess::Signal(int signal) {
  if (Running()) ::kill(pid_, signal);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::steady_clock::duration limit) {
  if (std::optional<End> end = WaitFor(limit)) return end->exitCode;
  return std::nullopt;
}

std::optional<Instant> ChildProcess::WaitForEnd(std::chrono::steady_clock::duration limit) {
  if (std::optional<End> end = WaitFor(limit)) return end->at;
  return std::nullopt;
}

ToolResult RunTool(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& environment,
                   std::chrono::milliseconds limit) {
  TemporaryFolder folder("ressona-tool");
  const std::filesystem::path output = folder / "output";
  ToolResult result;
  {
    ChildProcess tool(argv, environment, output);
    result.exitCode = tool.WaitForExit(limit);
  }
  std::ifstream file(output, std::ios::binary);
  result.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace ressona::test
