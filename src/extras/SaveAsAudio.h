#pragma once
// The menu's "Save as audio...": asks for a file and saves the memo's text into it as sound,
// followed in a window of its own. UI thread.
#include <memory>

#include "core/Seam.h"
#include "extras/AudioExport.h"
#include "extras/UnitDesaAudio.h"

namespace ressona {

class SaveAsAudio {
 public:
  // Fills in the action.
  explicit SaveAsAudio(const Seam& seam);
  SaveAsAudio(const SaveAsAudio&) = delete;
  SaveAsAudio& operator=(const SaveAsAudio&) = delete;

  void Run();

  AudioExport audio;
  // The window of the last save.
  std::unique_ptr<TFormDesaAudio> form;

 private:
  Seam seam_;
};

}  // namespace ressona
