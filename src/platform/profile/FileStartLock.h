#pragma once
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/StartLock.h"
#include "platform/profile/UniqueFd.h"

namespace ressona {

// How long a start waits for the one before it: enough for a running copy to take a burst of
// requests one after another, short enough that a stopped holder costs a start little.
inline constexpr std::chrono::milliseconds kStartLockWait{5000};

// The start lock as flock on a file of the settings folder, beside the shared settings file
// whose request it guards. The system lets go of it when the holding process ends, however
// it ends. UI thread.
class FileStartLock : public StartLock {
 public:
  explicit FileStartLock(std::filesystem::path folder,
                         std::chrono::milliseconds wait = kStartLockWait);
  bool Take() override;
  void Release() override;

 private:
  std::filesystem::path file_;
  std::chrono::milliseconds wait_;
  std::optional<UniqueFd> held_;
};

}  // namespace ressona
