#include "extras/SaveAsAudio.h"

#include <string>

namespace ressona {

SaveAsAudio::SaveAsAudio(const Seam& seam) : audio(seam), seam_(seam) {
  seam_.actions.Set(Action::SaveAsAudio, [this] { Run(); });
}

void SaveAsAudio::Run() {
  // One save at a time: its window comes up again.
  if (audio.Running() && form) {
    form->Show();
    return;
  }
  const std::string text = seam_.window.MemoText();
  Shell& shell = seam_.platform.shell();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    shell.ShowNotice(
        seam_.language("No hi ha cap text per desar: escriviu o enganxeu un text al quadre.",
                       "No hay ning\xFAn texto que guardar: escriba o pegue un texto en el cuadro."));
    return;
  }
  const std::string path = shell.AskSaveFileName(
      seam_.language("Desa com a \xE0udio", "Guardar como audio"),
      {"WAV (*.wav)", "Ogg Vorbis (*.ogg)"});
  if (path.empty()) return;
  form = std::make_unique<TFormDesaAudio>(seam_, audio);
  form->Desa(text, path);
}

}  // namespace ressona
