#pragma once
// The menu's "Preferences...": the dialog, and what its OK changes in the running program.
// UI thread.
#include <functional>
#include <memory>

#include "core/Seam.h"
#include "extras/PreferencesDialog.h"
#include "extras/SavedVoiceProperties.h"

namespace ressona {

class PreferencesEditor {
 public:
  // Fills in the action.
  PreferencesEditor(const Seam& seam, SavedVoiceProperties& voiceProperties);
  PreferencesEditor(const PreferencesEditor&) = delete;
  PreferencesEditor& operator=(const PreferencesEditor&) = delete;

  // Shows the dialog modally; after its OK the voice, the hot keys and their captions follow
  // the new preferences, and then OnChanged runs.
  void Run();
  std::function<void()> OnChanged;

  // Made at its first showing.
  std::unique_ptr<PreferencesDialog> dialog;

 private:
  Seam seam_;
  SavedVoiceProperties& voiceProperties_;
};

}  // namespace ressona
