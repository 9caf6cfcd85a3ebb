#include "speech/Sapi4Modes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/LocalFileSystem.h"
#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// The VERBIO modes of the Windows machines the program came from, each spoken with a voice
// that a listener tells apart from the UPCTV voice of the same language and sex ("ca",
// "ca+f3", "es", "es+f4"): other variants, with other pitches and formants.
const std::vector<std::pair<std::string, std::string>> kDefaultModes{
    {"AO010", "es+Annie"},   // Castilian female
    {"CD010", "ca+Andy"},    // Catalan male
    {"EB010", "es+Denis"},   // Castilian male
    {"FE010", "ca+Andrea"},  // Catalan female
};

// The chooser lists a mode as "SAPI 4 - " and its name, and the setting that restores a choice
// keeps 49 characters.
constexpr std::size_t kLongestRestorableName = 49 - 9;

// {7E55A400-5A41-4D0D-9E5C-00000000xxxx}, xxxx the mode's place in the registry.
Guid ModeId(std::size_t place) {
  Guid id{{0x00, 0xA4, 0x55, 0x7E, 0x41, 0x5A, 0x0D, 0x4D, 0x9E, 0x5C, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00}};
  id.bytes[14] = static_cast<std::uint8_t>(place >> 8);
  id.bytes[15] = static_cast<std::uint8_t>(place);
  return id;
}

std::string Trim(const std::string& text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  auto begin = std::find_if_not(text.begin(), text.end(), blank);
  auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank);
  return std::string(begin, end.base());
}

bool SameLetters(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

bool KnownVoice(const std::string& base, const std::vector<SynthesisVoice>& voices) {
  return std::any_of(voices.begin(), voices.end(), [&](const SynthesisVoice& voice) {
    const std::string& id = voice.identifier;
    std::string last = id.substr(id.find_last_of('/') + 1);
    return SameLetters(base, id) || SameLetters(base, last) || SameLetters(base, voice.name);
  });
}

// Why the line names no usable mode, or nothing when it does.
std::optional<std::string> Problem(const std::string& name, const std::string& voice,
                                   const std::vector<SynthesisVoice>& voices,
                                   const std::vector<std::string>& variants) {
  if (name.empty()) return "no mode name before '='";
  if (name.size() > kModeNameSize)
    return "the mode name is longer than " + std::to_string(kModeNameSize) + " characters";
  if (voice.empty()) return "no voice after '='";
  std::size_t plus = voice.find('+');
  std::string base = voice.substr(0, plus);
  if (!KnownVoice(base, voices)) return "espeak-ng has no voice \"" + AnsiToUtf8(base) + "\"";
  if (plus == std::string::npos) return std::nullopt;
  std::string variant = voice.substr(plus + 1);
  if (std::find(variants.begin(), variants.end(), variant) == variants.end())
    return "espeak-ng has no variant \"" + AnsiToUtf8(variant) + "\"";
  return std::nullopt;
}

}  // namespace

std::vector<Sapi4Mode> ReadSapi4Modes(const std::filesystem::path& file,
                                      const std::vector<SynthesisVoice>& voices,
                                      const std::vector<std::string>& variants,
                                      std::ostream& warnings) {
  std::vector<Sapi4Mode> modes;
  for (const auto& [name, voice] : kDefaultModes) modes.push_back({name, voice, ModeId(modes.size())});

  // Read as a /F: request's file is: start-up must not wait on a FIFO or a device.
  std::optional<std::string> read = ReadRegularFile(file.string());
  if (!read) {
    std::error_code missing;
    if (std::filesystem::exists(file, missing))
      warnings << "ressona: " << file.string() << " skipped: only a regular file of at most "
               << FileSystem::kMaxFileSize / (1024 * 1024) << " MiB is read\n";
    return modes;
  }
  std::string bytes = std::move(*read);
  if (IsValidUtf8(bytes)) bytes = Utf8ToAnsi(bytes);

  std::istringstream lines(bytes);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    std::size_t equals = line.find('=');
    std::optional<std::string> problem;
    std::string name, voice;
    if (equals == std::string::npos) {
      problem = "no '='";
    } else {
      name = Trim(line.substr(0, equals));
      voice = Trim(line.substr(equals + 1));
      problem = Problem(name, voice, voices, variants);
    }
    if (problem) {
      warnings << "ressona: " << file.string() << ", line " << number << " skipped: " << *problem
               << " (a line is NAME=VOICE, for example Laia=ca+f2)\n";
      continue;
    }
    if (name.size() > kLongestRestorableName)
      warnings << "ressona: " << file.string() << ", line " << number
               << " listed for this session only: the mode name is longer than "
               << kLongestRestorableName << " characters, so a choice of it cannot be restored "
               << "at the next start\n";
    modes.push_back({name, voice, ModeId(modes.size())});
  }
  return modes;
}

}  // namespace ressona::linux_ground
