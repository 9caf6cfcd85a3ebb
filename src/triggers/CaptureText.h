#pragma once
// Text functions of the clipboard captures. Windows-1252 in, Windows-1252 out.
#include <cstddef>
#include <string>
#include <string_view>

namespace ressona {

// Deletes CR LF pairs until none is left, also one that a deletion brings together; a lone
// CR or LF stays.
std::string RemoveLineBreaks(std::string_view text);
// Deletes every blank (character 32); tabs and the rest stay.
std::string RemoveSpaces(std::string_view text);
// The last sentence of text: what follows the last full stop before its last character, or
// the whole text when there is none.
std::string LastSentence(std::string_view text);
// How many times the caret moves by one character across the text in an editor: once for
// each character, and once for each line break (CR LF, CR or LF).
std::size_t CaretSteps(std::string_view text);

}  // namespace ressona
