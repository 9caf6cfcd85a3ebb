#include "core/Preferences.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>

#include "core/HotKeyRules.h"
#include "core/HotKeyText.h"
#include "common/SettingsFiles.h"

namespace ressona {

namespace {

constexpr const char* kSection = "PREFERENCIES";
constexpr const char* kSectionVoices = "PROPIETATS DE LES VEUS";
// The voices that have an entry, "VEU 1" onwards in PREFERENCIES: the profile functions
// here read a key by name only, so the names are listed where they can be found.
constexpr const char* kKeyVoicePrefix = "VEU ";
// Long enough for any voice's name, which the chooser's 49 characters do not limit.
constexpr std::size_t kNameSize = 512;
// More entries than any machine has voices: a damaged list cannot make start-up crawl.
constexpr int kMaxVoices = 1000;

struct Switch {
  const char* key;
  bool Preferences::*value;
};

constexpr std::array<Switch, 5> kSwitches = {{
    {"INTERROMP", &Preferences::interrupt},
    {"CONSERVA PORTAPAPERS", &Preferences::keepClipboard},
    {"SEGUEIX LA LECTURA", &Preferences::followReading},
    {"ICONA", &Preferences::trayIcon},
    {"SENSE TOCAR L'APLICACIO", &Preferences::readUntouched},
}};

// In the order of HotKeyAction.
constexpr std::array<const char*, static_cast<std::size_t>(HotKeyAction::Count)> kHotKeyKeys = {
    "TECLA LLEGEIX TOT", "TECLA SELECCIONAT", "TECLA PORTAPAPERS",
    "TECLA PARAULA PER PARAULA", "TECLA PARAR", "TECLA PAUSA"};

std::string Read(Profile& profile, const std::string& section, const std::string& key,
                 std::size_t size = settings::kOwnValueSize) {
  return profile.GetString(settings::kOwnFile, section, key, "", size);
}

// "rate pitch volume"; values out of range are brought to the nearest allowed one, and
// anything else than three whole numbers is not understood.
std::optional<VoiceProperties> ParseVoiceProperties(const std::string& text) {
  std::istringstream in(text);
  VoiceProperties properties;
  if (!(in >> properties.rate >> properties.pitch >> properties.volume)) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  properties.rate = std::clamp(properties.rate, -10, 10);
  properties.pitch = std::clamp(properties.pitch, -10, 10);
  properties.volume = std::clamp(properties.volume, 0, 100);
  return properties;
}

std::string VoicePropertiesText(const VoiceProperties& properties) {
  return std::to_string(properties.rate) + " " + std::to_string(properties.pitch) + " " +
         std::to_string(properties.volume);
}

// A name the INI file cannot hold as a key: "=" would end it, a leading "[" or ";" would make
// the line a section or a comment, a line break would split it, and blanks around it, or a
// pair of quotes, are lost on reading.
bool CanBeVoiceKey(const std::string& name) {
  if (name.empty() || name.front() == '[' || name.front() == ';') return false;
  if (name.find_first_of("=\r\n") != std::string::npos) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; };
  if (blank(name.front()) || blank(name.back())) return false;
  bool quoted = name.size() >= 2 && name.front() == name.back() &&
                (name.front() == '"' || name.front() == '\'');
  return !quoted;
}

}  // namespace

Preferences ReadPreferences(Profile& profile) {
  Preferences preferences;
  for (const Switch& option : kSwitches) {
    std::string value = Read(profile, kSection, option.key);
    if (value == settings::kYes) preferences.*option.value = true;
    if (value == settings::kNo) preferences.*option.value = false;
  }
  for (std::size_t i = 0; i < kHotKeyKeys.size(); ++i)
    preferences.hotKeys[i] =
        ParseHotKeyText(Read(profile, kSection, kHotKeyKeys[i]), preferences.hotKeys[i]);
  // The file may have been edited by hand: the dialog's rules hold for it too.
  preferences.hotKeys = WithoutRefusedHotKeys(preferences.hotKeys);
  for (int i = 1; i <= kMaxVoices; ++i) {
    std::string name = Read(profile, kSection, kKeyVoicePrefix + std::to_string(i), kNameSize);
    if (name.empty()) break;
    if (!CanBeVoiceKey(name)) continue;
    if (auto properties = ParseVoiceProperties(Read(profile, kSectionVoices, name)))
      preferences.voices[name] = *properties;
  }
  return preferences;
}

bool SavePreferences(Profile& profile, const Preferences& preferences) {
  bool written = true;
  auto write = [&](const std::string& section, const std::string& key, const std::string& value) {
    written = profile.WriteString(settings::kOwnFile, section, key, value) && written;
  };
  for (const Switch& option : kSwitches)
    write(kSection, option.key, preferences.*option.value ? settings::kYes : settings::kNo);
  for (std::size_t i = 0; i < kHotKeyKeys.size(); ++i)
    write(kSection, kHotKeyKeys[i], HotKeyText(preferences.hotKeys[i]));
  int listed = 0;
  for (const auto& [name, properties] : preferences.voices) {
    if (!CanBeVoiceKey(name)) continue;
    write(kSectionVoices, name, VoicePropertiesText(properties));
    write(kSection, kKeyVoicePrefix + std::to_string(++listed), name);
  }
  // An empty entry ends the list, so a longer one saved before is not read on.
  write(kSection, kKeyVoicePrefix + std::to_string(listed + 1), "");
  return written;
}

}  // namespace ressona
