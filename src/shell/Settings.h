#pragma once
// The sections and keys of the two settings files that the main window and the request use.
// Each other one is kept where it is read: the files and their value forms in
// common/SettingsFiles.h, the voices' in speech/SpeechSettings.h, the preferences' in
// core/Preferences.cpp, the main window's check boxes in shell/UnitRessonaOptions.cpp.
#include "common/HookContract.h"
#include "common/SettingsFiles.h"
#include "speech/SpeechSettings.h"

namespace ressona::settings {

// The program's own settings.
constexpr const char* kSectionOptions = hook_contract::kSection;
constexpr const char* kKeyLanguage = "Llengua";
constexpr const char* kCatala = "CATALA";
constexpr const char* kCastella = "CASTELLA";
constexpr const char* kKeyWindowHandle = hook_contract::kKeyWindowHandle;

// Shared with the family's other programs.
constexpr const char* kSectionRequest = "LLEGEIX";
constexpr const char* kKeyRequest = "RESSONA";
// Ours alone: the request's own bytes, escaped to ASCII, when Windows-1252 could not hold them.
constexpr const char* kKeyGivenRequest = "RESSONA_BYTES";

// A read of the request takes at most 63,999 characters.
constexpr int kRequestSize = 64000;

}  // namespace ressona::settings
