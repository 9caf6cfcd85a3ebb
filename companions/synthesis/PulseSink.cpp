#include "PulseSink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace ressona::linux_ground {

namespace {

// The time the stream's latency must stay unchanged to count as played out.
constexpr std::chrono::milliseconds kStill(30);

std::uint32_t BytesFor(int sampleRate, int ms) {
  return static_cast<std::uint32_t>(sampleRate / 1000 * ms * 2);
}

// Shared by Connect and the thread that connects: whichever finishes last frees it.
struct ConnectAttempt {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  pa_simple* stream = nullptr;
  int error = 0;
};

// The connecting thread: blocks in libpulse for as long as the server takes.
void ConnectInBackground(const std::shared_ptr<ConnectAttempt>& attempt, int sampleRate) {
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
  pa_simple* stream = pa_simple_new(nullptr, "Ressona", PA_STREAM_PLAYBACK, nullptr, "speech",
                                    &sampleFormat, nullptr, &attr, &error);
  std::unique_lock lock(attempt->mutex);
  if (attempt->abandoned) {
    lock.unlock();
    if (stream) pa_simple_free(stream);
    return;
  }
  attempt->stream = stream;
  attempt->error = error;
  attempt->finished = true;
  attempt->done.notify_all();
}

}  // namespace

std::unique_ptr<PulseSink> PulseSink::Connect(int sampleRate, std::chrono::milliseconds bound) {
  auto attempt = std::make_shared<ConnectAttempt>();
  std::thread(ConnectInBackground, attempt, sampleRate).detach();
  std::unique_lock lock(attempt->mutex);
  if (!attempt->done.wait_for(lock, bound, [&] { return attempt->finished; })) {
    attempt->abandoned = true;
    throw std::runtime_error("no sound server: it did not answer within " +
                             std::to_string(bound.count()) + " ms");
  }
  if (!attempt->stream)
    throw std::runtime_error(std::string("no sound server: ") + pa_strerror(attempt->error));
  return std::unique_ptr<PulseSink>(new PulseSink(attempt->stream));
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
