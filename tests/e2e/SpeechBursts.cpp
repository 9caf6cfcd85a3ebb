#include "SpeechBursts.h"

#include <thread>

namespace ressona::e2e {

namespace {

// While a text is spoken the sink writes every few tens of ms; between two words of a
// word-by-word reading the program waits for a timer tick and then half a second.
constexpr std::chrono::milliseconds kGapBetweenTexts(300);
constexpr std::chrono::milliseconds kPollStep(20);

}  // namespace

SpeechBursts::SpeechBursts(const std::filesystem::path& wav, std::size_t from)
    : wav_(wav), grewAt_(std::chrono::steady_clock::now() - kGapBetweenTexts) {
  heard_.samples.resize(from);
}

void SpeechBursts::Look() {
  Recording now = ReadRecording(wav_);
  if (now.samples.size() <= heard_.samples.size()) return;
  const auto time = std::chrono::steady_clock::now();
  if (time - grewAt_ >= kGapBetweenTexts) starts_.push_back(heard_.samples.size());
  grewAt_ = time;
  heard_ = std::move(now);
}

bool SpeechBursts::WaitForCount(std::size_t count, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (Look(); starts_.size() < count; Look()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

void SpeechBursts::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (Look(); std::chrono::steady_clock::now() < deadline; Look()) {
    if (std::chrono::steady_clock::now() - grewAt_ >= quiet) return;
    std::this_thread::sleep_for(kPollStep);
  }
}

}  // namespace ressona::e2e
