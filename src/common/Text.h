#pragma once
// Text inside the program is Windows-1252 bytes held in std::string. These convert at
// the ground's edges only.
#include <string>
#include <string_view>

namespace ressona {

// Windows-1252 -> UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D (undefined) map to U+0081.. as Windows does.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 -> Windows-1252. A character with no Windows-1252 form, or a malformed sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view utf16);
bool IsValidUtf8(std::string_view bytes);
// UTF-16 <-> UTF-8, for engines that speak one and libraries that take the other. An unpaired
// surrogate, or a malformed UTF-8 sequence, becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace ressona
