#include "platform/sim/SimProfile.h"

#include "common/Text.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimProfile::SimProfile(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)), folder_(world.SettingsFolder()) {}

std::string SimProfile::GetString(std::string_view file, std::string_view section,
                                  std::string_view key, std::string_view defaultValue,
                                  std::size_t size) {
  world_.journal().Add(copyName_, "profile read " + AnsiToUtf8(file) + " [" + AnsiToUtf8(section) +
                                      "] " + AnsiToUtf8(key));
  return folder_.GetString(file, section, key, defaultValue, size);
}

bool SimProfile::WriteString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view value) {
  world_.journal().Add(copyName_, "profile write " + AnsiToUtf8(file) + " [" +
                                      AnsiToUtf8(section) + "] " + AnsiToUtf8(key) + "=" +
                                      AnsiToUtf8(value));
  return folder_.WriteString(file, section, key, value);
}

}  // namespace ressona::sim
