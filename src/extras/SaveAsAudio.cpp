#include <memory>
#include <string>

#include "extras/UnitDesaAudio.h"
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::SaveAsAudio() {
  const bool castellano = MenuCastellano.Checked();
  // One save at a time: its window comes up again.
  if (program_.Audio.Running() && program_.FormDesaAudio) {
    program_.FormDesaAudio->Show();
    return;
  }
  const std::string text = MemoTextARessona.Text();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    program_.platform.shell().ShowNotice(
        castellano ? "No hay ning\xFAn texto que guardar: escriba o pegue un texto en el cuadro."
                   : "No hi ha cap text per desar: escriviu o enganxeu un text al quadre.");
    return;
  }
  const std::string path = program_.platform.shell().AskSaveFileName(
      castellano ? "Guardar como audio" : "Desa com a \xE0udio",
      {"WAV (*.wav)", "Ogg Vorbis (*.ogg)"});
  if (path.empty()) return;
  program_.FormDesaAudio = std::make_unique<TFormDesaAudio>(program_, castellano);
  program_.FormDesaAudio->Desa(text, path);
}

}  // namespace ressona
