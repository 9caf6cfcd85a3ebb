#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ressona::linux_ground {

// Where synthesised speech goes: 16-bit mono samples, heard at real-time pace. All calls
// come from the synthesis worker thread.
class Sink {
 public:
  virtual ~Sink() = default;
  // How long the writer should wait before the output takes more: the writer waits where
  // a stop can reach it. Zero for an output whose Write blocks by itself.
  virtual std::chrono::microseconds TimeUntilRoom() { return std::chrono::microseconds(0); }
  // Blocks while the output is full, for no longer than the samples last.
  virtual void Write(const std::int16_t* samples, std::size_t count) = 0;
  // How long until everything written so far has been heard; zero once it has.
  virtual std::chrono::microseconds Pending() = 0;
  // Drops what has been written but not yet heard.
  virtual void Flush() = 0;
};

// Opens the output that RESSONA_AUDIO names: "pulse", "null", "wav:PATH", or when unset the
// sound server if one answers, else the null output (saying so on standard error).
// Throws std::runtime_error with the reason.
std::unique_ptr<Sink> OpenSink(int sampleRate);

}  // namespace ressona::linux_ground
