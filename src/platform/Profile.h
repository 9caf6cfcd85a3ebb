#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ressona {

// GetPrivateProfileStringA / WritePrivateProfileStringA on bare file names ("Ressona.ini"),
// which live in the settings folder. Values are Windows-1252 bytes. UI thread.
class Profile {
 public:
  virtual ~Profile() = default;
  // The value, or defaultValue when the file, section or key is missing; cut to size - 1 bytes.
  virtual std::string GetString(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view defaultValue,
                                std::size_t size) = 0;
  // False when the file could not be written; the old file is then untouched.
  virtual bool WriteString(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view value) = 0;
};

}  // namespace ressona
