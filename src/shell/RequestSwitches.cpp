#include "shell/RequestSwitches.h"

#include <charconv>
#include <cstring>

#include "common/Errors.h"
#include "speech/VoiceNames.h"

namespace ressona {

std::string TakeFlagSwitch(std::string& text, const char* flagSwitch, const char* valueSwitch,
                           const char* ifPresent, const char* otherwise) {
  std::size_t at = text.find(flagSwitch);
  if (at == std::string::npos) return "";
  std::string value = text.find(valueSwitch) != std::string::npos ? ifPresent : otherwise;
  text.erase(at, 4);
  return value;
}

std::optional<std::string> TakeValueSwitch(std::string& text, const char* valueSwitch) {
  std::size_t at = text.find(valueSwitch);
  if (at == std::string::npos) return std::nullopt;
  std::size_t start = at + std::strlen(valueSwitch);
  std::size_t blank = text.find(' ', start);
  std::string value = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
  text.erase(at, std::strlen(valueSwitch) + value.size());
  return value;
}

std::int32_t ParseWholeNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  bool plus = first != last && *first == '+';
  if (plus) ++first;
  std::int32_t value = 0;
  bool digitsOnly = first != last && !(plus && *first == '-') && (*first != '-' || first + 1 != last);
  auto [end, error] = std::from_chars(first, last, value);
  if (!digitsOnly || error != std::errc() || end != last)
    throw ConvertError("'" + text + "' is not a valid integer value");
  return value;
}

std::string VoiceFromSwitches(const std::string& language, const std::string& speaker,
                              const std::string& engine) {
  const bool catala = language == "C";
  const bool male = speaker == "1";
  if (engine == "U") {
    if (catala) return male ? veus::CatalaHome : veus::CatalaDona;
    return male ? veus::CastellanoHombre : veus::CastellanoMujer;
  }
  if (engine == "V") {
    if (catala) return male ? veus::VerbioHomeCatala : veus::VerbioDonaCatala;
    return male ? veus::VerbioMasculinoEspanol : veus::VerbioFemeninoEspanol;
  }
  if (!language.empty() || !speaker.empty()) return veus::CatalaHome;
  return "";
}

}  // namespace ressona
