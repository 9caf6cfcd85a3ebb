#pragma once
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Sapi4.h"

namespace ressona::linux_ground {

// SAPI 4 on espeak-ng: an audio destination that only the wave mapper stands behind, an
// enumerator over the mode registry (Sapi4Modes.h) and, per selected mode, a central object
// that queues its texts with the process's synthesis service. Every call comes from the UI
// thread and returns at once; the speech is heard on the service's worker thread.
class EspeakSapi4 : public Sapi4 {
 public:
  // `modesFile`: the user's modes file, read each time an enumerator is made. Skipped lines,
  // and modes that a restart cannot restore, are reported on `warnings`.
  explicit EspeakSapi4(std::filesystem::path modesFile, std::ostream& warnings = std::cerr);

  HRESULT CreateAudioDestination(std::shared_ptr<Sapi4AudioDevice>* device) override;
  // Starts the synthesis service; E_FAIL when espeak-ng cannot be started.
  HRESULT CreateEnumerator(std::shared_ptr<Sapi4Enum>* enumerator) override;
  std::string ErrorText(HRESULT code) override;

 private:
  std::filesystem::path modesFile_;
  std::ostream& warnings_;
};

}  // namespace ressona::linux_ground
