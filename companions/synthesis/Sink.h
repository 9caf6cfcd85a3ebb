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

// Opens the output that RESSONA_AUDIO names when it needs no sound server: "null" or
// "wav:PATH". Returns nothing when speech goes to the sound server ("pulse", or unset).
// Throws std::runtime_error for any other value, or a file that cannot be created.
std::unique_ptr<Sink> OpenLocalSink(int sampleRate);

// Connects to the sound server, waiting at most `bound` for it to answer; when it does not,
// says so on standard error and returns the null output. Blocks: the synthesis worker calls
// it, never the UI thread.
std::unique_ptr<Sink> ConnectSoundServer(int sampleRate, std::chrono::milliseconds bound);

}  // namespace ressona::linux_ground
