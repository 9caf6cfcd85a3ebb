#pragma once
// The reading-request grammar: switches are found anywhere by exact search, and only the
// first occurrence of each is taken out of the text.
#include <cstdint>
#include <optional>
#include <string>

namespace ressona {

// "/I:", "/L:", "/S:": when the switch occurs, returns ifPresent when valueSwitch occurs
// anywhere in the text, else otherwise, and deletes the 4 characters at the first switch.
// Empty when the switch does not occur.
std::string TakeFlagSwitch(std::string& text, const char* flagSwitch, const char* valueSwitch,
                           const char* ifPresent, const char* otherwise);

// "/F:", "/V:": the characters after the first switch up to the next blank (or the end),
// deleted with the switch; the blank stays. nullopt when the switch does not occur.
std::optional<std::string> TakeValueSwitch(std::string& text, const char* valueSwitch);

// A decimal whole number that fits 32 bits, with an optional sign; throws ConvertError
// ("'%s' is not a valid integer value") for anything else, an empty text included.
std::int32_t ParseWholeNumber(const std::string& text);

// The voice a request's switch values name, or empty when all three are absent.
std::string VoiceFromSwitches(const std::string& language, const std::string& speaker,
                              const std::string& engine);

}  // namespace ressona
