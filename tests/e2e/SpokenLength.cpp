#include "SpokenLength.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "support/ChildProcess.h"

namespace ressona::e2e {

double SpokenSeconds(const Recording& recording, std::size_t from, std::size_t to) {
  if (recording.sampleRate <= 0) return 0;
  // Loudness is judged over 10 ms frames.
  const auto frame = static_cast<std::size_t>(recording.sampleRate / 100);
  to = std::min(to, recording.samples.size());
  std::optional<std::size_t> first, end;
  for (std::size_t at = from; at + frame <= to; at += frame) {
    double sum = 0;
    for (std::size_t i = at; i < at + frame; ++i)
      sum += double(recording.samples[i]) * recording.samples[i];
    if (std::sqrt(sum / double(frame)) <= kSpeechRms) continue;
    if (!first) first = at;
    end = at + frame;
  }
  return first ? double(*end - *first) / recording.sampleRate : 0;
}

double ReferenceSeconds(const std::string& text, const std::filesystem::path& wav) {
  test::RunTool({"/usr/bin/espeak-ng", "-v", "ca", "-s", "175", "-w", wav.string(), text + " "});
  return SpokenSeconds(ReadRecording(wav));
}

}  // namespace ressona::e2e
