#include "PacedSink.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace ressona::linux_ground {

namespace {

constexpr std::chrono::milliseconds kBuffered(40);

void PutLe(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

PacedSink::PacedSink(int sampleRate, const std::string& wavPath) : sampleRate_(sampleRate) {
  if (wavPath.empty()) return;
  file_ = std::fopen(wavPath.c_str(), "wb");
  if (!file_)
    throw std::runtime_error("cannot write " + wavPath + ": " + std::strerror(errno));
  WriteHeader();
}

PacedSink::~PacedSink() {
  if (file_) std::fclose(file_);
}

// Rewritten after every write, so that a process killed while speaking still leaves a
// readable file.
void PacedSink::WriteHeader() {
  std::array<std::uint8_t, 44> header{};
  std::memcpy(&header[0], "RIFF", 4);
  PutLe(&header[4], 36 + dataBytes_, 4);
  std::memcpy(&header[8], "WAVEfmt ", 8);
  PutLe(&header[16], 16, 4);
  PutLe(&header[20], 1, 2);  // PCM
  PutLe(&header[22], 1, 2);  // mono
  PutLe(&header[24], static_cast<std::uint32_t>(sampleRate_), 4);
  PutLe(&header[28], static_cast<std::uint32_t>(sampleRate_) * 2, 4);
  PutLe(&header[32], 2, 2);
  PutLe(&header[34], 16, 2);
  std::memcpy(&header[36], "data", 4);
  PutLe(&header[40], dataBytes_, 4);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

// Holds no more than a sound card's buffer would ahead of what is heard.
std::chrono::microseconds PacedSink::TimeUntilRoom() {
  auto ahead = playedBy_ - std::chrono::steady_clock::now() - kBuffered;
  if (ahead.count() <= 0) return std::chrono::microseconds(0);
  return std::chrono::duration_cast<std::chrono::microseconds>(ahead);
}

void PacedSink::Write(const std::int16_t* samples, std::size_t count) {
  std::this_thread::sleep_for(TimeUntilRoom());
  auto now = std::chrono::steady_clock::now();
  if (playedBy_ < now) playedBy_ = now;
  playedBy_ += std::chrono::microseconds(static_cast<std::int64_t>(count) * 1000000 / sampleRate_);
  if (!file_) return;
  static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
  std::fwrite(samples, sizeof(std::int16_t), count, file_);
  dataBytes_ += static_cast<std::uint32_t>(count * sizeof(std::int16_t));
  WriteHeader();
}

std::chrono::microseconds PacedSink::Pending() {
  auto left = playedBy_ - std::chrono::steady_clock::now();
  if (left.count() <= 0) return std::chrono::microseconds(0);
  return std::chrono::duration_cast<std::chrono::microseconds>(left);
}

void PacedSink::Flush() { playedBy_ = std::chrono::steady_clock::now(); }

}  // namespace ressona::linux_ground
