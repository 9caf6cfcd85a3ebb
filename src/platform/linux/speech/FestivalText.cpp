#include "speech/FestivalText.h"

namespace ressona::linux_ground {

namespace {

// The characters ISO-8859-15 puts where Latin-1 has others, and the Latin-1 ones it lost.
constexpr struct {
  char16_t character;
  unsigned char byte;
} kLatin9[] = {{u'\u20AC', 0xA4}, {u'\u0160', 0xA6}, {u'\u0161', 0xA8}, {u'\u017D', 0xB4},
               {u'\u017E', 0xB8}, {u'\u0152', 0xBC}, {u'\u0153', 0xBD}, {u'\u0178', 0xBE}};

bool LostFromLatin1(char16_t c) {
  return c == 0xA4 || c == 0xA6 || c == 0xA8 || c == 0xB4 || c == 0xB8 || c == 0xBC ||
         c == 0xBD || c == 0xBE;
}

// ISO-8859-15 bytes for one UTF-16 unit; empty for the second half of a surrogate pair.
std::string Latin9(char16_t c) {
  if (c >= 0xDC00 && c < 0xE000) return {};
  if (c < 0x100 && !LostFromLatin1(c)) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return " ";
    return std::string(1, static_cast<char>(c));
  }
  for (const auto& entry : kLatin9)
    if (entry.character == c) return std::string(1, static_cast<char>(entry.byte));
  switch (c) {
    case u'\u2018': case u'\u2019': case u'\u201A': case u'\u2032': return "'";
    case u'\u201C': case u'\u201D': case u'\u201E': case u'\u00AB': case u'\u00BB': return "\"";
    case u'\u2010': case u'\u2011': case u'\u2012': case u'\u2013': case u'\u2014': return "-";
    case u'\u2026': return "...";
    case u'\u2022': return "*";
    default: return " ";
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EndsSentence(char c) {
  return c == '.' || c == '?' || c == '!' || c == ':' || c == ';';
}

// A sentence this long is cut at its next comma, and one twice as long at its next blank:
// Festival makes a sentence whole before any of it is heard, and a text without full stops
// would otherwise wait for all of it.
constexpr std::size_t kLongSentence = 200;

}  // namespace

std::vector<FestivalSentence> FestivalSentences(const std::u16string& text) {
  std::vector<FestivalSentence> sentences;
  FestivalSentence sentence;
  auto close = [&](std::int32_t end) {
    if (sentence.text.find_first_not_of(" \t") != std::string::npos) {
      sentence.units.push_back(end);
      sentences.push_back(std::move(sentence));
    }
    sentence = {};
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const auto at = static_cast<std::int32_t>(i);
    if (c == u'\n' || c == u'\r' || c == u'\u2029') {
      close(at);
      continue;
    }
    for (char byte : Latin9(c)) {
      sentence.text.push_back(byte);
      sentence.units.push_back(at);
    }
    const bool blankFollows =
        i + 1 == text.size() || text[i + 1] == u' ' || text[i + 1] == u'\t';
    const char last = sentence.text.empty() ? ' ' : sentence.text.back();
    const std::size_t length = sentence.text.size();
    const bool boundary = blankFollows && (EndsSentence(last) ||
                                           (last == ',' && length >= kLongSentence) ||
                                           (!IsBlank(last) && length >= 2 * kLongSentence));
    if (boundary) close(at + 1);
  }
  close(static_cast<std::int32_t>(text.size()));
  for (FestivalSentence& each : sentences) {
    // Blanks around the sentence are dropped with where they came from; it then ends just
    // after its last character.
    std::size_t lead = 0;
    while (lead < each.text.size() && IsBlank(each.text[lead])) ++lead;
    each.text.erase(0, lead);
    each.units.erase(each.units.begin(), each.units.begin() + static_cast<std::ptrdiff_t>(lead));
    while (IsBlank(each.text.back())) each.text.pop_back();
    each.units.resize(each.text.size());
    each.units.push_back(each.units.back() + 1);
  }
  return sentences;
}

}  // namespace ressona::linux_ground
