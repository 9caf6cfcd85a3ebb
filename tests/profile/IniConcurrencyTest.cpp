#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "platform/profile/IniFile.h"

namespace ressona {
namespace {

constexpr int kWriters = 8;
constexpr int kKeysEach = 50;

std::string Key(int writer, int n) {
  return "w" + std::to_string(writer) + "k" + std::to_string(n);
}
std::string Value(int writer, int n) { return std::to_string(writer * 1000 + n); }

// Writers in separate processes each add their own keys to one file at the same time; a
// read-modify-write that is not exclusive would drop some of them.
TEST(IniConcurrency, WritersInSeveralProcessesLoseNothing) {
  // Every write syncs its file to disk, which costs milliseconds on a real disk; in memory
  // the test is as strict about locking and takes a fraction of the time.
  const std::filesystem::path memory = "/dev/shm";
  test::TemporaryFolder folder("ressona-profile",
                               ::access(memory.c_str(), W_OK) == 0 ? memory : "");
  const auto file = folder / "Ressona.ini";
  int start[2];
  ASSERT_EQ(::pipe(start), 0);

  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // All writers wait at the pipe until the parent closes it, then go at once.
      ::close(start[1]);
      char ignored;
      while (::read(start[0], &ignored, 1) > 0) {
      }
      bool ok = true;
      for (int n = 0; n < kKeysEach; ++n) {
        ok = WriteIniString(file, "Opcions", Key(writer, n), Value(writer, n)) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }

  for (int writer = 0; writer < kWriters; ++writer) {
    for (int n = 0; n < kKeysEach; ++n) {
      EXPECT_EQ(ReadIniString(file, "Opcions", Key(writer, n), "lost", 64), Value(writer, n))
          << Key(writer, n);
    }
  }
  // One header and one line per key, each ending in CR LF: nothing torn or doubled.
  const std::string bytes = test::ReadBytes(file);
  EXPECT_EQ(bytes.rfind("[Opcions]\r\n", 0), 0u);
  std::size_t lineEnds = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  EXPECT_EQ(lineEnds, 1u + kWriters * kKeysEach);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
            std::count(bytes.begin(), bytes.end(), '\r'));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

struct StuckWrite {
  bool finished = false;  // false when the guard had to end a write that waited on
  bool written = false;
  std::string errors;     // what the write said on standard error
};

// Writes in a child process whose standard error is captured, with an alarm far beyond any
// sensible wait so that a write that waits forever fails the test instead of hanging it.
StuckWrite WriteInChild(const std::filesystem::path& file) {
  constexpr unsigned kGuardSeconds = 20;
  StuckWrite result;
  int errors[2];
  if (::pipe(errors) != 0) return result;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(errors[0]);
    ::dup2(errors[1], STDERR_FILENO);
    ::alarm(kGuardSeconds);
    ::_exit(WriteIniString(file, "Opcions", "F9", "SI") ? 1 : 0);
  }
  ::close(errors[1]);
  char buffer[256];
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) result.errors.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(errors[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return result;
  result.finished = WIFEXITED(status);
  result.written = WIFEXITED(status) && WEXITSTATUS(status) == 1;
  return result;
}

// Another writer that stopped while holding the lock (SIGSTOP, a debugger, a hung disk): the
// write gives up, says so, and leaves the file as it was; once the lock is free, writes work.
TEST(IniConcurrency, WriteGivesUpOnALockThatIsNeverReleased) {
  const std::optional<std::string> cases[] = {std::nullopt, "[Opcions]\r\nF9=NO\r\n"};
  for (const std::optional<std::string>& before : cases) {
    SCOPED_TRACE(before ? "existing file" : "missing file");
    test::TemporaryFolder folder;
    const auto file = folder / "Ressona.ini";
    if (before) test::WriteBytes(file, *before);

    const int holder = ::open((folder / ".Ressona.ini.lock").c_str(), O_RDONLY | O_CREAT, 0666);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const StuckWrite stuck = WriteInChild(file);
    ::close(holder);

    ASSERT_TRUE(stuck.finished) << "the write waited for the lock without end";
    EXPECT_FALSE(stuck.written);
    EXPECT_NE(stuck.errors.find(file.string()), std::string::npos) << stuck.errors;
    EXPECT_EQ(std::filesystem::exists(file), before.has_value());
    EXPECT_EQ(test::ReadBytes(file), before.value_or(""));
    EXPECT_FALSE(std::filesystem::exists(folder / ".Ressona.ini.tmp"));

    EXPECT_TRUE(WriteIniString(file, "Opcions", "F9", "SI"));
    EXPECT_EQ(ReadIniString(file, "Opcions", "F9", "", 64), "SI");
  }
}

}  // namespace
}  // namespace ressona
