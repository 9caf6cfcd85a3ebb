#include "extras/Extras.h"

namespace ressona {

Extras::Extras(const Seam& seam)
    : voiceProperties(seam),
      follow(seam),
      pause(seam),
      saveAsAudio(seam),
      preferences(seam, voiceProperties),
      tray(seam) {
  preferences.OnChanged = [this] { tray.Update(); };
}

}  // namespace ressona
