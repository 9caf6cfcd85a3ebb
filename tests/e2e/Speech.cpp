#include "Speech.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace ressona::e2e {

namespace {

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

double Recording::Seconds(std::size_t from) const {
  if (sampleRate <= 0 || from >= samples.size()) return 0;
  return static_cast<double>(samples.size() - from) / sampleRate;
}

double Recording::Rms(std::size_t from) const {
  if (from >= samples.size()) return 0;
  double sum = 0;
  for (std::size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

// Walks the chunks, so a header with extra chunks reads as well as the plain 44-byte one.
// The writer rewrites the data size after each piece; samples beyond it are not counted.
Recording ReadRecording(const std::filesystem::path& wav) {
  std::ifstream file(wav, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  Recording recording;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return recording;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    std::size_t size = Le(bytes, at + 4, 4);
    std::size_t body = at + 8;
    if (id == "fmt " && body + 16 <= bytes.size()) {
      if (Le(bytes, body, 2) != 1 || Le(bytes, body + 2, 2) != 1 || Le(bytes, body + 14, 2) != 16)
        return recording;  // only what the program writes: mono 16-bit PCM
      recording.sampleRate = static_cast<int>(Le(bytes, body + 4, 4));
    } else if (id == "data") {
      std::size_t count = std::min(size, bytes.size() - body) / 2;
      recording.samples.resize(count);
      // An empty vector's data may be null, which memcpy must never be given.
      if (count > 0) std::memcpy(recording.samples.data(), bytes.data() + body, count * 2);
      break;
    }
    at = body + size + (size & 1);
  }
  return recording;
}

Recording WaitForSpeechEnd(const std::filesystem::path& wav, std::size_t heardBefore,
                           std::chrono::milliseconds limit) {
  using namespace std::chrono;
  // Samples reach the file every few tens of ms while a text is spoken.
  constexpr milliseconds kQuiet(1500);
  const auto deadline = steady_clock::now() + limit;
  Recording recording = ReadRecording(wav);
  auto grewAt = steady_clock::now();
  while (steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(50));
    Recording now = ReadRecording(wav);
    if (now.samples.size() != recording.samples.size()) grewAt = steady_clock::now();
    recording = std::move(now);
    if (recording.samples.size() > heardBefore && steady_clock::now() - grewAt >= kQuiet) break;
  }
  return recording;
}

}  // namespace ressona::e2e
