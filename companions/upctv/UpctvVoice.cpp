#include "UpctvVoice.h"

namespace ressona::upctv {

namespace {

constexpr int kNormalRate = 175;
constexpr int kSlowestRate = 80;
// The slowest speed heard as the normal rate stretched. espeak-ng's slowest rate lasts 2.1 to
// 2.2 times as long as its normal one, so the normal rate at this tempo is still faster than
// the slowest rate with no pause added.
constexpr int kSlowestTempoSpeed = 49;

}  // namespace

std::string VoiceFor(std::int32_t language, std::int32_t speaker) {
  if (language == kCastilian) return speaker == 1 ? "es" : "es+f4";
  return speaker == 2 ? "ca+f3" : "ca";
}

// espeak-ng's rate does not follow the scale step by step: it turns words per minute into
// whole-number timing factors, so neighbouring rates often speak a text equally long, or the
// faster one longer (from about 120 words per minute for the female voices, 140 for the
// male ones). So every speed from 49 up speaks at the normal rate, stretched to the speed's
// tempo: speed 100 sounds as espeak-ng's own normal rate, 255 about as fast as its 446.
// Below that, each step down lengthens the pause between words at the slowest rate by one
// unit, so every speed of the scale is slower than the one above it.
Pace PaceFor(std::int32_t speed) {
  if (speed < kSlowestTempoSpeed) return {kSlowestRate, kSlowestTempoSpeed - speed, 1.0};
  return {kNormalRate, 0, speed / 100.0};
}

}  // namespace ressona::upctv
