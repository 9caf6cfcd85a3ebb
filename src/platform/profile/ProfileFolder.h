#pragma once
#include <filesystem>

#include "platform/Profile.h"

namespace ressona {

// The profile-string functions on INI files kept in one folder (the Windows directory's stand-in).
class ProfileFolder : public Profile {
 public:
  explicit ProfileFolder(std::filesystem::path folder);
  const std::filesystem::path& Folder() const { return folder_; }
  std::string GetString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size) override;
  bool WriteString(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) override;

 private:
  std::filesystem::path folder_;
};

// $XDG_CONFIG_HOME/tramuc, or ~/.config/tramuc; created when missing.
std::filesystem::path SettingsFolder();

}  // namespace ressona
