#include "extras/PauseResume.h"

namespace ressona {

PauseResume::PauseResume(const Seam& seam) : seam_(seam) {
  seam_.actions.Set(Action::PauseResume, [this] { Run(); });
}

void PauseResume::Run() {
  ReadingModel& reading = seam_.reading;
  if (reading.Paused()) {
    reading.Resume();
    return;
  }
  if (!reading.Speaking()) return;
  // An engine that cannot pause is stopped instead: the user wanted silence.
  if (!reading.Pause()) seam_.actions.Run(Action::Stop);
}

}  // namespace ressona
