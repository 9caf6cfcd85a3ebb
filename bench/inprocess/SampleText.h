#pragma once
// The long request the in-process benchmarks work on: Catalan prose as Windows-1252 bytes,
// with the accented letters, the middle dot, curly quotes and the euro sign that real
// requests carry, so every converter takes its slow paths as often as real text makes it.
#include <cstddef>
#include <string>

namespace ressona::bench {

// The biggest request the program takes: 64 000 characters.
constexpr std::size_t kRequestChars = 64000;

// Exactly `chars` Windows-1252 bytes of prose.
std::string CatalanProse(std::size_t chars);

}  // namespace ressona::bench
