#pragma once
// The two settings files, and the value forms every reader of Ressona.ini uses.
#include "common/HookContract.h"

namespace ressona::settings {

// The program's own settings.
constexpr const char* kOwnFile = hook_contract::kFile;
// Shared with the family's other programs.
constexpr const char* kSharedFile = "vezurevedadazu.ini";

// "SÍ" in Windows-1252.
constexpr const char* kYes = "S\xCD";
constexpr const char* kNo = "NO";

// Every read from Ressona.ini takes at most 49 characters.
constexpr int kOwnValueSize = 50;

}  // namespace ressona::settings
