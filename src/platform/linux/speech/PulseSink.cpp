#include "speech/PulseSink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <stdexcept>
#include <string>

namespace ressona::linux_ground {

namespace {

// The time the stream's latency must stay unchanged to count as played out.
constexpr std::chrono::milliseconds kStill(30);

std::uint32_t BytesFor(int sampleRate, int ms) {
  return static_cast<std::uint32_t>(sampleRate / 1000 * ms * 2);
}

}  // namespace

PulseSink::PulseSink(int sampleRate) {
  pa_sample_spec sampleFormat{};
  sampleFormat.format = PA_SAMPLE_S16LE;
  sampleFormat.rate = static_cast<std::uint32_t>(sampleRate);
  sampleFormat.channels = 1;
  // The server's default buffer holds about two seconds: speech would start that late and a
  // stop would not be heard at once. Playback starts as soon as a few ms are in, so a short
  // word after silence is never held back waiting for the buffer to fill.
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = BytesFor(sampleRate, 60);
  attr.prebuf = BytesFor(sampleRate, 5);
  attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  stream_ = pa_simple_new(nullptr, "Ressona", PA_STREAM_PLAYBACK, nullptr, "speech", &sampleFormat,
                          nullptr, &attr, &error);
  if (!stream_) throw std::runtime_error(std::string("no sound server: ") + pa_strerror(error));
}

PulseSink::~PulseSink() { pa_simple_free(stream_); }

void PulseSink::Write(const std::int16_t* samples, std::size_t count) {
  int error = 0;
  pa_simple_write(stream_, samples, count * sizeof(std::int16_t), &error);
  lastMoved_ = std::chrono::steady_clock::now();
}

std::chrono::microseconds PulseSink::Pending() {
  int error = 0;
  pa_usec_t latency = pa_simple_get_latency(stream_, &error);
  if (latency == static_cast<pa_usec_t>(-1)) return std::chrono::microseconds(0);
  // Once everything has been played the figure stops short of zero and stays there: the
  // server goes on counting its sink's own latency, or a remnant too small to restart
  // playback. While sound plays, it moves at every look.
  auto now = std::chrono::steady_clock::now();
  if (latency != lastLatency_) {
    lastLatency_ = latency;
    lastMoved_ = now;
  } else if (now - lastMoved_ >= kStill) {
    return std::chrono::microseconds(0);
  }
  return std::chrono::microseconds(static_cast<std::int64_t>(latency));
}

void PulseSink::Flush() {
  int error = 0;
  pa_simple_flush(stream_, &error);
  lastMoved_ = std::chrono::steady_clock::now();
}

}  // namespace ressona::linux_ground
