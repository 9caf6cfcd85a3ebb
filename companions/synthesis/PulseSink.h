#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "Sink.h"

struct pa_simple;

namespace ressona::linux_ground {

// Plays through the PulseAudio (or PipeWire-Pulse) server.
class PulseSink : public Sink {
 public:
  // Throws std::runtime_error when no server answers within `bound`. libpulse has no time
  // limit of its own shorter than 30 s per request, so a server that accepts and then stays
  // silent is given up here; the attempt goes on in the background and cleans up after itself.
  static std::unique_ptr<PulseSink> Connect(int sampleRate, std::chrono::milliseconds bound);
  ~PulseSink() override;
  PulseSink(const PulseSink&) = delete;
  PulseSink& operator=(const PulseSink&) = delete;

  void Write(const std::int16_t* samples, std::size_t count) override;
  std::chrono::microseconds Pending() override;
  void Flush() override;

 private:
  explicit PulseSink(pa_simple* stream) : stream_(stream) {}

  pa_simple* stream_ = nullptr;
  std::uint64_t lastLatency_ = 0;
  std::chrono::steady_clock::time_point lastMoved_{};
};

}  // namespace ressona::linux_ground
