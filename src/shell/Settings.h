#pragma once
// Every file, section, key and value form of the two settings files.
#include "common/HookContract.h"

namespace ressona::settings {

// The program's own settings.
constexpr const char* kOwnFile = hook_contract::kFile;
constexpr const char* kSectionOptions = hook_contract::kSection;
constexpr const char* kKeyLanguage = "Llengua";
constexpr const char* kCatala = "CATALA";
constexpr const char* kCastella = "CASTELLA";
constexpr const char* kKeyWindowHandle = hook_contract::kKeyWindowHandle;
constexpr const char* kSectionVoice = "SINTETITZADOR";
constexpr const char* kKeyVoice = "Sintetitzador";

// Shared with the family's other programs.
constexpr const char* kSharedFile = "vezurevedadazu.ini";
constexpr const char* kSectionRequest = "LLEGEIX";
constexpr const char* kKeyRequest = "RESSONA";
// Ours alone: the request's own bytes, escaped to ASCII, when Windows-1252 could not hold them.
constexpr const char* kKeyGivenRequest = "RESSONA_BYTES";
constexpr const char* kSectionSapi5Status = "SAPI 5.1 TEXT A VEU";
constexpr const char* kKeyStatus = "STATUS";

// "SÍ" in Windows-1252.
constexpr const char* kYes = "S\xCD";
constexpr const char* kNo = "NO";

// Every read from Ressona.ini takes at most 49 characters; the request at most 63,999.
constexpr int kOwnValueSize = 50;
constexpr int kRequestSize = 64000;

}  // namespace ressona::settings
