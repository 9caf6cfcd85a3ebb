#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "Moment.h"

namespace ressona::latency {

// Watches one file grow, through inotify on its folder: a WAV sink's output, which grows by a
// piece of samples at a time while speech is written. Each moment is taken as the change is
// read, so call a Wait right after whatever is expected to make the file grow.
class FileGrowth {
 public:
  // The file need not exist yet; its folder must. Throws std::runtime_error.
  explicit FileGrowth(std::filesystem::path file);
  ~FileGrowth();
  FileGrowth(const FileGrowth&) = delete;
  FileGrowth& operator=(const FileGrowth&) = delete;

  // Its size now; 0 while it does not exist.
  std::uintmax_t Size() const;
  // Forgets the changes reported so far: later waits see only what comes after this call.
  void Drain();
  // The moment the file was first seen holding more than `bytes`, or nullopt after `limit`.
  std::optional<Instant> WaitBeyond(std::uintmax_t bytes, Duration limit);
  // Follows the file for `span`, so that changes meanwhile are not taken for later ones.
  void Follow(Duration span);

  struct Quiet {
    bool settled = false;               // it stopped growing before the limit
    std::optional<Instant> lastGrowth;  // when it last grew during the wait, if it did
  };
  // Waits until the file has not grown for `quiet`, or `limit` has passed.
  Quiet WaitUntilQuiet(Duration quiet, Duration limit);

 private:
  // Reads the changes that come before `until`; the moment the file next grew, if it did.
  std::optional<Instant> NextGrowth(Instant until);
  // Reads what is pending without waiting; true if anything concerned the file.
  bool ReadPending();

  std::filesystem::path file_;
  int inotify_ = -1;
  std::uintmax_t size_ = 0;
};

}  // namespace ressona::latency
