#pragma once
// The window that follows a save as audio: where the file goes, how far the speech is, and a
// button that cancels it and, once it has ended, closes the window. Not modal: the main
// window goes on working meanwhile. UI thread.
#include <string>

#include "core/Seam.h"
#include "extras/AudioExport.h"
#include "ui/Form.h"

namespace ressona {

// Ogg Vorbis for a name ending in ".ogg" or ".oga" (in any case), WAV for any other.
AudioFormat AudioFormatOf(const std::string& path);

class TFormDesaAudio : public ui::Form {
 public:
  // Follows the save that audio runs, in the interface language of its making.
  TFormDesaAudio(const Seam& seam, AudioExport& audio);

  ui::Label& LabelDesa;
  ui::ProgressBar& ProgressBarDesa;
  ui::Button& ButtonCancela;

  // Shows the window and starts saving text into path; when the save cannot start, the
  // window says why.
  void Desa(const std::string& text, const std::string& path);
  void ButtonCancelaClick();
  void FormClose();

 private:
  void Acabat(bool ok, const std::string& message);

  AudioExport& audio_;
  bool castellano_;
};

}  // namespace ressona
