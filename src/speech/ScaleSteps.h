#pragma once
// The common scale's steps as factors on an engine's own values.
#include <cmath>
#include <cstdint>

namespace ressona {

// As SAPI 5 counts rate: 10 steps make three times as fast.
inline double RateFactor(std::int32_t rate) { return std::pow(3.0, rate / 10.0); }

// Ten steps of pitch make half an octave.
inline double PitchFactor(std::int32_t pitch) { return std::pow(2.0, pitch / 20.0); }

}  // namespace ressona
