#pragma once
// What the program said: the samples of the WAV file its sound output writes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace ressona::e2e {

struct Recording {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;  // mono, 16-bit PCM

  // Of the samples from `from` on.
  double Seconds(std::size_t from = 0) const;
  double Rms(std::size_t from = 0) const;
};

// A missing file, or one without a complete header yet, is an empty recording.
Recording ReadRecording(const std::filesystem::path& wav);

// Waits until the recording holds more than `heardBefore` samples and has then stopped
// growing for a while: speech that began after `heardBefore` has ended. Gives up after
// `limit` and returns what there is.
Recording WaitForSpeechEnd(const std::filesystem::path& wav, std::size_t heardBefore,
                           std::chrono::milliseconds limit);

// Loudness above which a stretch of samples is speech rather than silence.
constexpr double kSpeechRms = 300;

}  // namespace ressona::e2e
