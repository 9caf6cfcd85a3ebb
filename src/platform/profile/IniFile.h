#pragma once
// GetPrivateProfileStringA and WritePrivateProfileStringA on one INI file, reading files
// written on Windows the same way. Bytes are Windows-1252 and pass through untouched.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ressona {

// The value of `key` in the first `[section]` of `file`, or `defaultValue` without its trailing
// blanks when the file, the section or the key is missing or the file cannot be read; either
// one cut to size - 1 bytes. Names match without regard to ASCII case or blanks around them;
// keys before any section line are in the section named "". Takes no lock: writers replace the
// file whole, so a reader sees the old file or the new one.
std::string ReadIniString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view defaultValue, std::size_t size);

// Sets `key` in `section` of `file`: replaces its line in place, or adds it at the end of the
// section, or adds the section at the end of the file, or creates the file. Every other byte
// stays as it was. False, with the file untouched, when its folder is missing, it cannot be
// written, or another writer keeps it locked past kLockWait (see EditFileAtomically).
bool WriteIniString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value);

}  // namespace ressona
