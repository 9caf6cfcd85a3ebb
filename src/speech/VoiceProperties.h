#pragma once
// The one scale on which the program sets a voice, whatever its engine, and what a voice can
// take. Each engine's driver maps the scale onto its own.
#include <cstdint>

namespace ressona {

// A voice's rate, pitch and volume as SAPI 5 counts them: rate and pitch -10..10 (0 the
// voice's own), volume 0..100.
struct VoiceProperties {
  std::int32_t rate = 0;
  std::int32_t pitch = 0;
  std::int32_t volume = 100;
  bool operator==(const VoiceProperties&) const = default;
};

// What the current voice can take.
struct VoiceCapabilities {
  bool rate = false;
  bool pitch = false;
  bool volume = false;
  bool pause = false;
  bool words = false;  // reports the word it is speaking
  bool operator==(const VoiceCapabilities&) const = default;
};

}  // namespace ressona
