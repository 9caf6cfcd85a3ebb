#include "platform/profile/FileEdit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/profile/UniqueFd.h"

namespace ressona {

namespace {

namespace fs = std::filesystem;

struct CurrentFile {
  bool exists = false;
  struct stat info {};
  std::string bytes;
};

// A missing file reads as empty; nullopt when it cannot be read or is not a regular file.
std::optional<CurrentFile> ReadCurrent(const fs::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid())
    return errno == ENOENT ? std::optional<CurrentFile>(CurrentFile{}) : std::nullopt;
  CurrentFile current;
  current.exists = true;
  if (::fstat(fd.Get(), &current.info) != 0 || !S_ISREG(current.info.st_mode)) return std::nullopt;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) return current;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    current.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool IsWritable(const fs::path& file) {
  // Opening for writing without truncating changes nothing, and answers for ACLs and
  // read-only mounts too.
  return UniqueFd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK)).Valid();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

enum class LockResult { kLocked, kTimedOut, kFailed };

// flock has no time limit of its own, and a holder that is stopped (SIGSTOP, a debugger, a hung
// disk) would keep every writer waiting, the user-interface thread included; so ask without
// blocking until the bound runs out.
LockResult LockExclusive(int fd) {
  constexpr auto kPause = std::chrono::milliseconds(2);
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::kLocked;
    if (errno != EWOULDBLOCK && errno != EINTR) return LockResult::kFailed;
    if (std::chrono::steady_clock::now() >= deadline) return LockResult::kTimedOut;
    std::this_thread::sleep_for(kPause);
  }
}

// The new file takes the old one's permissions, and its owner when root writes another
// user's file (an ordinary user cannot give a file away, so theirs becomes their own).
bool WriteTemporary(const fs::path& temporary, std::string_view bytes, const CurrentFile& old) {
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.Valid()) return false;
  if (old.exists) {
    if (::geteuid() == 0 && ::fchown(fd.Get(), old.info.st_uid, old.info.st_gid) != 0) return false;
    if (::fchmod(fd.Get(), old.info.st_mode & 07777) != 0) return false;
  }
  return WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 && fd.Close();
}

}  // namespace

bool EditFileAtomically(const fs::path& file,
                        const std::function<std::string(std::string_view current)>& edit) {
  // Rename would put a regular file in a symbolic link's place; write where it points instead.
  std::error_code error;
  const bool isLink = fs::is_symlink(fs::symlink_status(file, error));
  const fs::path target = isLink ? fs::canonical(file, error) : file;
  if ((isLink && error) || !target.has_filename()) return false;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string name = target.filename().string();

  // The lock lives in a file of its own: the rename below gives the INI file a new inode, so a
  // lock on the INI file itself would not be seen by a writer that opened it afterwards.
  // Opening it read-only is enough for flock and lets every user share a lock file.
  UniqueFd lock(
      ::open((folder / ("." + name + ".lock")).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
  if (!lock.Valid()) return false;
  switch (LockExclusive(lock.Get())) {
    case LockResult::kLocked:
      break;
    case LockResult::kTimedOut:
      std::cerr << "ressona: " << target.string()
                << " not written: another writer has kept it locked for over " << kLockWait.count()
                << " ms\n";
      return false;
    case LockResult::kFailed:
      return false;
  }

  const std::optional<CurrentFile> current = ReadCurrent(target);
  if (!current || (current->exists && !IsWritable(target))) return false;

  // Only the lock holder uses this name, so one left behind by a crash can simply go.
  const fs::path temporary = folder / ("." + name + ".tmp");
  ::unlink(temporary.c_str());
  if (!WriteTemporary(temporary, edit(current->bytes), *current) ||
      ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ressona
