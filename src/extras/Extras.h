#pragma once
// The features beyond the original program, made together once the main window exists. Each
// sees the program through the seam only, and fills in its actions. UI thread.
#include "core/Seam.h"
#include "extras/FollowReading.h"
#include "extras/PauseResume.h"
#include "extras/PreferencesEditor.h"
#include "extras/SaveAsAudio.h"
#include "extras/SavedVoiceProperties.h"
#include "extras/TrayMenu.h"

namespace ressona {

struct Extras {
  explicit Extras(const Seam& seam);

  SavedVoiceProperties voiceProperties;
  FollowReading follow;
  PauseResume pause;
  SaveAsAudio saveAsAudio;
  PreferencesEditor preferences;
  TrayMenu tray;
};

}  // namespace ressona
