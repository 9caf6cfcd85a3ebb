// The pause key and the menu's "Pause or resume".
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::PauseOrResume() {
  VoiceControls& voice = program_.Voice;
  if (voice.Paused()) {
    voice.Resume();
    return;
  }
  if (!voice.Speaking()) return;
  // An engine that cannot pause is stopped instead: the user wanted silence.
  if (!voice.Pause()) ButtonPararClick();
}

}  // namespace ressona
