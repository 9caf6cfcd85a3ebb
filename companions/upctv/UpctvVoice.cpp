#include "UpctvVoice.h"

#include <algorithm>

namespace ressona::upctv {

namespace {

constexpr int kNormalRate = 175;
constexpr int kSlowestRate = 80;
constexpr int kFastestRate = 450;
// espeak-ng speaks every rate from 80 to 84 words per minute alike: the rated part of the
// scale starts above them.
constexpr int kSlowestDistinctRate = 85;
constexpr int kSlowestRatedSpeed = (kSlowestDistinctRate * 100 + kNormalRate - 1) / kNormalRate;

}  // namespace

std::string VoiceFor(std::int32_t language, std::int32_t speaker) {
  if (language == kCastilian) return speaker == 1 ? "es" : "es+f4";
  return speaker == 2 ? "ca+f3" : "ca";
}

// Below the slowest rate espeak-ng tells apart, each step down lengthens the pause between
// words by one unit, so every speed of the scale is slower than the one above it.
Pace PaceFor(std::int32_t speed) {
  if (speed < kSlowestRatedSpeed) return {kSlowestRate, kSlowestRatedSpeed - speed};
  return {std::min(kNormalRate * speed / 100, kFastestRate), 0};
}

}  // namespace ressona::upctv
