#pragma once
// The texts the program speaks one after another, told apart as they reach its WAV file.
// The file holds only what was spoken, so the pause between two texts is not silence in it
// but time in which it does not grow; the test's thread watches it grow.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "Speech.h"

namespace ressona::e2e {

class SpeechBursts {
 public:
  // Watches `wav` from its sample `from` on.
  SpeechBursts(const std::filesystem::path& wav, std::size_t from);

  // Watches until `count` texts have begun, false if they have not within `limit`.
  bool WaitForCount(std::size_t count, std::chrono::milliseconds limit);
  // Watches until the file has not grown for `quiet` (or `limit` has passed).
  void WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

  // The sample at which each text began, in order.
  const std::vector<std::size_t>& Starts() const { return starts_; }
  const Recording& Heard() const { return heard_; }

 private:
  void Look();

  std::filesystem::path wav_;
  Recording heard_;
  std::vector<std::size_t> starts_;
  std::chrono::steady_clock::time_point grewAt_;
};

}  // namespace ressona::e2e
