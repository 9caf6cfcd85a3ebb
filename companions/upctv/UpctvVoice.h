#pragma once
#include <cstdint>
#include <string>

namespace ressona::upctv {

constexpr std::int32_t kCatalan = 'c';
constexpr std::int32_t kCastilian = 'e';

// The espeak-ng voice for a language and speaker number: within each language a male and a
// female voice. Catalan: 0 and 1 male, 2 female. Castilian: 1 male, 0 and 2 female.
std::string VoiceFor(std::int32_t language, std::int32_t speaker);

// How fast espeak-ng speaks at a UPCTV speed (1 to 255, 100 = normal).
struct Pace {
  int rate = 175;      // words per minute
  int wordGap = 0;     // pause added between words, in espeak-ng's units of 10 ms
  double tempo = 1.0;  // how many times faster the speech is heard, pitch unchanged
};
Pace PaceFor(std::int32_t speed);

}  // namespace ressona::upctv
