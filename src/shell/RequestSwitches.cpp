#include "shell/RequestSwitches.h"

#include <charconv>
#include <cstring>

#include "common/Errors.h"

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
    if (catala) return male ? "UPCTV - Catal\xE0 - Home" : "UPCTV - Catal\xE0 - Dona";
    return male ? "UPCTV - Castellano - Hombre" : "UPCTV - Castellano - Mujer";
  }
  if (engine == "V") {
    if (catala) return male ? "SAPI 4 - VERBIO Home-Catal\xE0" : "SAPI 4 - VERBIO Dona-Catal\xE0";
    return male ? "SAPI 4 - VERBIO Masculino-Espa\xF1ol" : "SAPI 4 - VERBIO Femenino-Espa\xF1ol";
  }
  if (!language.empty() || !speaker.empty()) return "UPCTV - Catal\xE0 - Home";
  return "";
}

}  // namespace ressona
