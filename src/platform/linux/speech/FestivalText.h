#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ressona::linux_ground {

// One sentence of a text, as Festival's Catalan voices take it: ISO-8859-15, the encoding of
// their lexicon and text front end (upc_catalan).
struct FestivalSentence {
  std::string text;
  // For each byte of `text` and one past its end, where it came from in the UTF-16 text: a
  // word Festival finds in `text` is reported where it stands in the text given to Speak.
  std::vector<std::int32_t> units;
};

// The text's sentences, each ending after a full stop, question or exclamation mark, colon or
// semicolon followed by a blank, or at a line break; blank ones are left out. A sentence of
// 200 bytes or more also ends after a comma followed by a blank, and one of 400 at a word's
// end, so that a long text without full stops starts to be heard soon too. A character
// ISO-8859-15 lacks becomes its nearest there (typographic quotes and dashes, the ellipsis) or
// a blank, so no word is lost to a character Festival cannot read.
std::vector<FestivalSentence> FestivalSentences(const std::u16string& text);

}  // namespace ressona::linux_ground
