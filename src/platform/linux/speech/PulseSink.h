#pragma once
#include <chrono>
#include <cstdint>

#include "speech/Sink.h"

struct pa_simple;

namespace ressona::linux_ground {

// Plays through the PulseAudio (or PipeWire-Pulse) server.
class PulseSink : public Sink {
 public:
  // Throws std::runtime_error when no server answers.
  explicit PulseSink(int sampleRate);
  ~PulseSink() override;
  PulseSink(const PulseSink&) = delete;
  PulseSink& operator=(const PulseSink&) = delete;

  void Write(const std::int16_t* samples, std::size_t count) override;
  std::chrono::microseconds Pending() override;
  void Flush() override;

 private:
  pa_simple* stream_ = nullptr;
  std::uint64_t lastLatency_ = 0;
  std::chrono::steady_clock::time_point lastMoved_{};
};

}  // namespace ressona::linux_ground
