#pragma once
#include <cstdint>
#include <string>

namespace ressona::upctv {

constexpr std::int32_t kCatalan = 'c';
constexpr std::int32_t kCastilian = 'e';

// The espeak-ng voice for a language and speaker number: within each language a male and a
// female voice. Catalan: 0 and 1 male, 2 female. Castilian: 1 male, 0 and 2 female.
std::string VoiceFor(std::int32_t language, std::int32_t speaker);

// espeak-ng's rate in words per minute for a UPCTV speed (100 = normal).
int RateFor(std::int32_t speed);

}  // namespace ressona::upctv
