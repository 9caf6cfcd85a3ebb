#include "UpctvVoice.h"

#include <algorithm>

namespace ressona::upctv {

namespace {

constexpr int kNormalRate = 175;
constexpr int kSlowestRate = 80;
constexpr int kFastestRate = 450;

}  // namespace

std::string VoiceFor(std::int32_t language, std::int32_t speaker) {
  if (language == kCastilian) return speaker == 1 ? "es" : "es+f4";
  return speaker == 2 ? "ca+f3" : "ca";
}

int RateFor(std::int32_t speed) {
  return std::clamp(kNormalRate * speed / 100, kSlowestRate, kFastestRate);
}

}  // namespace ressona::upctv
