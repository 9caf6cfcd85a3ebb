#pragma once
#include <string>
#include <string_view>

namespace ressona::linux_ground {

// UTF-16 from the program's voice interface <-> UTF-8 for espeak-ng. An unpaired surrogate,
// or a malformed UTF-8 sequence, becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace ressona::linux_ground
