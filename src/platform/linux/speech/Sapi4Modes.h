#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "companions/synthesis/SynthesisService.h"
#include "platform/Sapi4.h"

namespace ressona::linux_ground {

// One SAPI 4 mode: a name as the mode record carries it and the espeak-ng voice that speaks it.
struct Sapi4Mode {
  std::string name;   // Windows-1252, 1 to 262 bytes
  std::string voice;  // an espeak-ng voice, optionally with "+variant", e.g. "ca+Andrea"
  Guid id;
};

// The user's modes file in the settings folder.
constexpr const char* kSapi4ModesFile = "ModesSAPI4.ini";

// The registry: the four default modes, then the modes of `file`, one "NAME=VOICE" a line
// (blank lines and lines starting with ';' are left alone). The file is read as UTF-8 when
// its bytes are valid UTF-8, else as Windows-1252. A line that names no mode, or a voice or
// variant that `voices` does not hold, is skipped with one warning on `warnings`; a mode whose
// name is too long for the setting to restore a choice of it is kept with one. A missing
// file gives the defaults alone; so does anything but a regular file of at most 8 MiB (a
// FIFO, a device, a folder), with a warning, and without waiting on it. Each mode's id is
// fixed by its place in the registry.
std::vector<Sapi4Mode> ReadSapi4Modes(const std::filesystem::path& file,
                                      const std::vector<SynthesisVoice>& voices,
                                      const std::vector<std::string>& variants,
                                      std::ostream& warnings);

}  // namespace ressona::linux_ground
