#include "extras/UnitDesaAudio.h"

#include <algorithm>
#include <cctype>


namespace ressona {

namespace {

using ui::Rect;

constexpr int kWhole = 1000;

bool EndsWithCaseless(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

AudioFormat AudioFormatOf(const std::string& path) {
  return EndsWithCaseless(path, ".ogg") || EndsWithCaseless(path, ".oga") ? AudioFormat::OggVorbis
                                                                          : AudioFormat::Wav;
}

TFormDesaAudio::TFormDesaAudio(const Seam& seam, AudioExport& audio)
    : ui::Form(seam.platform.forms(), seam.platform.loop(), "FormDesaAudio"),
      LabelDesa(Add<ui::Label>(nullptr, "LabelDesa", Rect{12, 12, 336, 40})),
      ProgressBarDesa(Add<ui::ProgressBar>(nullptr, "ProgressBarDesa", Rect{12, 58, 336, 17})),
      ButtonCancela(Add<ui::Button>(nullptr, "ButtonCancela", Rect{142, 84, 75, 25})),
      audio_(audio),
      castellano_(seam.language.Castellano()) {
  SetCaption(castellano_ ? "Ressona - Guardar como audio" : "Ressona - Desa com a \xE0udio");
  SetBorder(Border::Dialog);
  SetClientSize(360, 118);
  LabelDesa.SetWordWrap(true);
  ProgressBarDesa.SetRange(0, kWhole);
  ProgressBarDesa.SetAccessibleName(castellano_ ? "Progreso" : "Progr\xE9s");
  ButtonCancela.SetCaption(castellano_ ? "Cancelar" : "Cancel\xB7la");
  ButtonCancela.SetTabOrder(0);
  ButtonCancela.SetCancel(true);
  ButtonCancela.SetDefault(true);
  ButtonCancela.OnClick = [this] { ButtonCancelaClick(); };
  OnClose = [this] { FormClose(); };
  seam.application.Adopt(*this);
}

void TFormDesaAudio::Desa(const std::string& text, const std::string& path) {
  AudioExport& audio = audio_;
  audio.OnProgress = [this](int permille) { ProgressBarDesa.SetPosition(permille); };
  audio.OnDone = [this](bool ok, const std::string& message) { Acabat(ok, message); };
  LabelDesa.SetCaption((castellano_ ? "Guardando el audio en " : "Desant l'\xE0udio a ") + path);
  ProgressBarDesa.SetPosition(0);
  Show();
  std::string error;
  if (!audio.Start(text, path, AudioFormatOf(path), error)) Acabat(false, error);
}

void TFormDesaAudio::ButtonCancelaClick() {
  if (audio_.Running())
    audio_.Cancel();
  else
    Close();
}

// The close box while the speech is being saved cancels the save.
void TFormDesaAudio::FormClose() { audio_.Cancel(); }

void TFormDesaAudio::Acabat(bool ok, const std::string& message) {
  if (ok) ProgressBarDesa.SetPosition(kWhole);
  LabelDesa.SetCaption(message);
  ButtonCancela.SetCaption(castellano_ ? "Cerrar" : "Tanca");
}

}  // namespace ressona
