#pragma once
// Whole-file bytes, and running a check without root's powers.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "support/TemporaryFolder.h"

namespace ressona::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The user the unprivileged checks run as when the tests run as root.
constexpr uid_t kNobody = 65534;

// Gives `path` to the user the unprivileged checks run as, so its permission bits apply to them.
inline bool GiveToUnprivilegedUser(const fs::path& path) {
  return ::geteuid() != 0 || ::chown(path.c_str(), kNobody, kNobody) == 0;
}

// Runs `check` in a child process without root's powers (root ignores permission bits) and
// returns whether it passed; nullopt when the powers could not be dropped.
inline std::optional<bool> RunUnprivileged(const std::function<bool()>& check) {
  constexpr int kCannotDrop = 77;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(kCannotDrop);
    }
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  if (WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

}  // namespace ressona::test
