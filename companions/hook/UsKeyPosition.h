#pragma once
// The letters of a US keyboard by the XKB names of their places (AD01 is Q, AC01 is A, AB01
// is Z): the names stay with the places whichever layout is loaded. Pure.
#include <cstdint>

namespace llibreria_ressona {

// 'A' to 'Z' for one of the 26 letter places; 0 for any other name and for null.
std::uint32_t UsLetterAt(const char* keyName);

}  // namespace llibreria_ressona
