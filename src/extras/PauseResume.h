#pragma once
// The pause key, the menu's and the tray's "Pause or resume": pauses the speech in progress,
// or resumes it when paused. UI thread.
#include "core/Seam.h"

namespace ressona {

class PauseResume {
 public:
  // Fills in the action.
  explicit PauseResume(const Seam& seam);
  void Run();

 private:
  Seam seam_;
};

}  // namespace ressona
