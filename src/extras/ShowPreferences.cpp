// The menu's "Preferences...": the dialog, and what its OK changes in the running program.
#include "extras/UnitPreferencies.h"
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::ShowPreferences() {
  if (!program_.FormPreferencies)
    program_.FormPreferencies = std::make_unique<TFormPreferencies>(program_);
  TFormPreferencies& dialog = *program_.FormPreferencies;
  const bool castellano = MenuCastellano.Checked();
  dialog.Load(castellano);
  // While the dialog is up the hooks rest and the hot keys are given back: a key pressed in a
  // hot key field must reach the field, and must not act, nor make the program type into it.
  InputHook& hook = program_.platform.inputHook();
  hook.UnHookMouse();
  hook.UnHookKeyBoard();
  program_.platform.keyGrab().Take({});
  const int result = dialog.ShowModal();
  hook.SetHookKeyBoard();
  hook.SetHookMouse();
  if (result != ui::mrOk) {
    dialog.UndoTrial();
    TakeHotKeys();
    return;
  }
  const auto saved = program_.Preferencies.voices.find(program_.Sintetitzadors.VeuActual);
  if (saved != program_.Preferencies.voices.end()) program_.Voice.Apply(saved->second);
  TakeHotKeys();
  ApplyCaptions(castellano);
  UpdateTray();
}

}  // namespace ressona
