#include "extras/PreferencesEditor.h"

namespace ressona {

PreferencesEditor::PreferencesEditor(const Seam& seam, SavedVoiceProperties& voiceProperties)
    : seam_(seam), voiceProperties_(voiceProperties) {
  seam_.actions.Set(Action::ShowPreferences, [this] { Run(); });
}

void PreferencesEditor::Run() {
  if (!dialog) dialog = std::make_unique<PreferencesDialog>(seam_);
  dialog->Load(seam_.language.Castellano());
  // A key pressed in a hot key field must reach the field, and must not act, nor make the
  // program type into it.
  seam_.window.HoldKeys();
  const int result = dialog->ShowModal();
  if (result != ui::mrOk) {
    dialog->UndoTrial();
    seam_.window.ResumeKeys();
    return;
  }
  voiceProperties_.Apply();
  seam_.window.ResumeKeys();
  if (OnChanged) OnChanged();
}

}  // namespace ressona
