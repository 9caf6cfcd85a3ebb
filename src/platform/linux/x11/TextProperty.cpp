#include "x11/TextProperty.h"

namespace ressona::linux_ground {

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (char c : latin1) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string CompoundTextToUtf8(std::string_view text) {
  constexpr char kEscape = 0x1B;
  std::string utf8;
  bool inUtf8 = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != kEscape) {
      std::size_t end = text.find(kEscape, i);
      if (end == std::string_view::npos) end = text.size();
      std::string_view run = text.substr(i, end - i);
      utf8 += inUtf8 ? std::string(run) : Latin1ToUtf8(run);
      i = end;
      continue;
    }
    // ESC, intermediate bytes 0x20..0x2F, one final byte. "ESC % G" opens UTF-8 and
    // "ESC % @" closes it.
    std::size_t end = i + 1;
    while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x2F) ++end;
    std::string_view sequence = text.substr(i + 1, end - i);
    if (sequence == "%G") inUtf8 = true;
    else if (sequence == "%@") inUtf8 = false;
    i = end + 1;
  }
  return utf8;
}

}  // namespace ressona::linux_ground
