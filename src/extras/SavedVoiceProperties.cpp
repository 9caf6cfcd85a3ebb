#include "extras/SavedVoiceProperties.h"

namespace ressona {

SavedVoiceProperties::SavedVoiceProperties(const Seam& seam) : seam_(seam) {
  seam_.reading.AddObserver(*this);
}

SavedVoiceProperties::~SavedVoiceProperties() { seam_.reading.RemoveObserver(*this); }

void SavedVoiceProperties::Apply() {
  const auto& voices = seam_.preferences.voices;
  auto saved = voices.find(seam_.reading.voiceName);
  if (saved != voices.end()) seam_.reading.Apply(saved->second);
}

}  // namespace ressona
