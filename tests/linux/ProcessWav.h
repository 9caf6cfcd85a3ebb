#pragma once
// All speech of a test process goes to one WAV file; a test reads what its texts appended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ressona::linux_ground {

constexpr int kWavRate = 22050;

inline std::string WavPath() {
  return testing::TempDir() + "ressona-synthesis-" + std::to_string(getpid()) + ".wav";
}

// Sends this process's speech to WavPath(), removed when the process ends. Call it before
// the synthesis service starts.
inline void SpeakIntoProcessWav() {
  setenv("RESSONA_AUDIO", ("wav:" + WavPath()).c_str(), 1);
  std::atexit([] { std::filesystem::remove(WavPath()); });
}

inline std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

inline std::string WavBytes() {
  std::ifstream file(WavPath(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The 16-bit samples that the header vouches for and the file already holds (the worker may
// be appending while we read); none before the file has a header.
inline std::vector<std::int16_t> SamplesIn(const std::string& wav) {
  if (wav.size() < 44) return {};
  std::size_t dataBytes = std::min<std::size_t>(Le(wav, 40, 4), wav.size() - 44);
  std::vector<std::int16_t> samples(dataBytes / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(Le(wav, 44 + 2 * i, 2));
  return samples;
}

inline double Seconds(std::size_t samples) { return static_cast<double>(samples) / kWavRate; }

}  // namespace ressona::linux_ground
