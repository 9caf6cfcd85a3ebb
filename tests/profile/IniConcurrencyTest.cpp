#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  test::TempFolder folder(
      ::access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::temp_directory_path());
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

}  // namespace
}  // namespace ressona
