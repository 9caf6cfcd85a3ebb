#include "UsKeyPosition.h"

#include <cstddef>
#include <string_view>

namespace llibreria_ressona {

namespace {

// Each letter row of a US keyboard: its names' first two characters and its letters from the
// left, the first of them at place 01.
struct Row {
  std::string_view prefix;
  std::string_view letters;
};

constexpr Row kRows[] = {{"AD", "QWERTYUIOP"}, {"AC", "ASDFGHJKL"}, {"AB", "ZXCVBNM"}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::uint32_t UsLetterAt(const char* keyName) {
  if (keyName == nullptr) return 0;
  const std::string_view name(keyName);
  if (name.size() != 4 || !IsDigit(name[2]) || !IsDigit(name[3])) return 0;
  const auto place = static_cast<std::size_t>((name[2] - '0') * 10 + (name[3] - '0'));
  for (const Row& row : kRows) {
    if (name.substr(0, 2) == row.prefix && place >= 1 && place <= row.letters.size()) {
      return static_cast<std::uint32_t>(row.letters[place - 1]);
    }
  }
  return 0;
}

}  // namespace llibreria_ressona
