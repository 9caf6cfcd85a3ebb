#pragma once
// The SAPI 5 scales of rate and pitch on espeak-ng, one mapping for what is read aloud and
// what is saved to a file, so that a file sounds as the voice does.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ressona::linux_ground {

// Rate 10 is heard three times as fast as 0, -10 three times as slow: a stretch in time,
// pitch unchanged.
inline double RateTempo(std::int32_t rate) {
  return std::pow(3.0, std::clamp(rate, -10, 10) / 10.0);
}

// espeak-ng's pitch 50 is the voice's own; its scale ends at 0 and 100.
inline int EspeakPitch(std::int32_t pitch) { return 50 + 5 * std::clamp(pitch, -10, 10); }

// Festival's Ona has no pitch setting of its own: the whole sound is shifted, half a semitone a
// step, five semitones at either end.
inline double FestivalPitch(std::int32_t pitch) {
  return std::pow(2.0, std::clamp(pitch, -10, 10) / 24.0);
}

}  // namespace ressona::linux_ground
