#pragma once
// Window text properties (WM_NAME and friends) to UTF-8.
#include <string>
#include <string_view>

namespace ressona::linux_ground {

std::string Latin1ToUtf8(std::string_view latin1);

// COMPOUND_TEXT, best effort: its Latin-1 text and its UTF-8 segments; the escape
// sequences that switch to other character sets are dropped and their bytes read as Latin-1.
std::string CompoundTextToUtf8(std::string_view text);

}  // namespace ressona::linux_ground
