#include "triggers/CaptureText.h"

#include <algorithm>

namespace ressona {

std::string RemoveLineBreaks(std::string_view text) {
  std::string result(text);
  // Deleting the first pair again and again leaves the same text as one pass that also
  // looks back one character after each deletion: "\r\r\n\n" loses both pairs.
  std::size_t at = 0;
  while ((at = result.find("\r\n", at)) != std::string::npos) {
    result.erase(at, 2);
    if (at > 0) --at;
  }
  return result;
}

std::string RemoveSpaces(std::string_view text) {
  std::string result(text);
  result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
  return result;
}

std::string LastSentence(std::string_view text) {
  // The last character is not looked at: it is the full stop that ends this sentence.
  for (std::size_t i = text.size() >= 1 ? text.size() - 1 : 0; i-- > 0;) {
    if (text[i] == '.') return std::string(text.substr(i + 1));
  }
  return std::string(text);
}

std::size_t CaretSteps(std::string_view text) {
  std::size_t steps = text.size();
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2) --steps;
  return steps;
}

}  // namespace ressona
