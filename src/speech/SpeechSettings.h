#pragma once
// What the voices keep in the settings files: the chosen voice, in Ressona.ini by the
// chooser's name of it, and the SAPI 5 voice's status, in the shared file.
#include "common/SettingsFiles.h"

namespace ressona::settings {

constexpr const char* kSectionVoice = "SINTETITZADOR";
constexpr const char* kKeyVoice = "Sintetitzador";
constexpr const char* kSectionSapi5Status = "SAPI 5.1 TEXT A VEU";
constexpr const char* kKeyStatus = "STATUS";

}  // namespace ressona::settings
