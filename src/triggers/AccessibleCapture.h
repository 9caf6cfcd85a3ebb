#pragma once
// The captures read through the accessibility bus: the text a capture would have copied,
// taken from the focused object without a key typed or the clipboard touched. UI thread.
#include <optional>
#include <string>

#include "platform/FocusedText.h"
#include "shell/Capture.h"

namespace ressona {

// As far back as the captures look for a word and a sentence.
constexpr int kWordReach = 256;
constexpr int kSentenceReach = 2048;

// What the capture takes from the focused object, as the copy would have given it; nullopt
// when the focused object offers no text or does not answer in time: the keys and the
// clipboard make the capture then.
std::optional<std::string> CaptureFromFocusedText(FocusedText& focused, Capture capture);

// The next word at the start of text, as a selection made forwards by word takes it: the rest
// of the word begun, then the blanks after it. Empty at the end of the text.
std::string NextWordOn(const std::string& text);

}  // namespace ressona
