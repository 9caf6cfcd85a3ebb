#pragma once
#include <chrono>
#include <cstdio>
#include <string>

#include "Sink.h"

namespace ressona::linux_ground {

// A sink with no device behind it: it "plays" against the steady clock, so speech takes as
// long as it would on a sound card. It discards the samples, or appends them to a WAV file.
class PacedSink : public Sink {
 public:
  // An empty path discards. Throws std::runtime_error when the file cannot be created.
  PacedSink(int sampleRate, const std::string& wavPath);
  ~PacedSink() override;
  PacedSink(const PacedSink&) = delete;
  PacedSink& operator=(const PacedSink&) = delete;

  std::chrono::microseconds TimeUntilRoom() override;
  void Write(const std::int16_t* samples, std::size_t count) override;
  std::chrono::microseconds Pending() override;
  void Flush() override;

 private:
  void WriteHeader();

  int sampleRate_;
  std::FILE* file_ = nullptr;
  std::uint32_t dataBytes_ = 0;
  std::chrono::steady_clock::time_point playedBy_{};
};

}  // namespace ressona::linux_ground
