#pragma once
// Each voice speaks with the rate, pitch and volume the preferences keep for it: applied when
// the voice is chosen, and again when the preferences change. UI thread.
#include "core/Seam.h"

namespace ressona {

class SavedVoiceProperties : public ReadingObserver {
 public:
  explicit SavedVoiceProperties(const Seam& seam);
  ~SavedVoiceProperties();
  SavedVoiceProperties(const SavedVoiceProperties&) = delete;
  SavedVoiceProperties& operator=(const SavedVoiceProperties&) = delete;

  // Applies the current voice's saved properties, if it has any. Throws ComError when the
  // engine refuses.
  void Apply();
  void VoiceChosen() override { Apply(); }

 private:
  Seam seam_;
};

}  // namespace ressona
