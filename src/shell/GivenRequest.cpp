#include "shell/GivenRequest.h"

#include "common/Text.h"
#include "shell/Settings.h"

namespace ressona {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool StandsForItself(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '/' || c == ':' || c == '.' || c == '_' || c == '-';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The settings files hand a value back without the blanks around it and without one pair of
// equal quotes around that; the request read back has been through both.
std::string AsReadBack(std::string_view value) {
  auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
  };
  while (!value.empty() && isBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && isBlank(value.back())) value.remove_suffix(1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.front() == value.back()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// Each escaped byte takes at most three characters, and a request holds at most
// kRequestSize - 1 characters of up to four bytes each.
constexpr std::size_t kGivenRequestSize = 3 * 4 * settings::kRequestSize;

}  // namespace

bool LostInConversion(std::string_view ansi, std::string_view given) {
  return AnsiToUtf8(ansi) != given;
}

std::string EscapeBytes(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (StandsForItself(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 0x0F];
    }
  }
  return escaped;
}

std::optional<std::string> UnescapeBytes(std::string_view escaped) {
  std::string bytes;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    auto c = static_cast<unsigned char>(escaped[i]);
    if (StandsForItself(c)) {
      bytes += escaped[i];
      continue;
    }
    if (c != '%' || i + 2 >= escaped.size()) return std::nullopt;
    int high = HexValue(escaped[i + 1]);
    int low = HexValue(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

void StoreGivenRequest(Profile& profile, std::string_view given) {
  profile.WriteString(settings::kSharedFile, settings::kSectionRequest,
                      settings::kKeyGivenRequest, EscapeBytes(given));
}

std::optional<std::string> TakeGivenRequest(Profile& profile, const std::string& request) {
  std::string stored = profile.GetString(settings::kSharedFile, settings::kSectionRequest,
                                         settings::kKeyGivenRequest, "", kGivenRequestSize);
  if (stored.empty()) return std::nullopt;
  profile.WriteString(settings::kSharedFile, settings::kSectionRequest, settings::kKeyGivenRequest,
                      "");
  std::optional<std::string> given = UnescapeBytes(stored);
  if (!given || AsReadBack(Utf8ToAnsi(*given)) != request) return std::nullopt;
  return given;
}

std::optional<std::string> GivenFileName(std::string_view given, std::string_view ansiName) {
  constexpr std::string_view kSwitch = "/F:";
  for (std::size_t at = given.find(kSwitch); at != std::string_view::npos;
       at = given.find(kSwitch, at + 1)) {
    std::string_view name = given.substr(at + kSwitch.size());
    name = name.substr(0, name.find(' '));
    if (Utf8ToAnsi(name) == ansiName) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace ressona
