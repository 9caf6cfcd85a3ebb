#include "platform/sim/SimPlatform.h"

namespace ressona::sim {

SimPlatform::SimPlatform(SimWorld& world, std::string copyName)
    : world_(world),
      name_(std::move(copyName)),
      loop_(world, name_),
      clock_(world),
      desktop_(world, name_),
      formHost_(world, loop_, name_),
      clipboard_(world, name_),
      input_(world),
      inputHook_(world, name_),
      profile_(world, name_),
      library_(world, name_),
      voice_(world, loop_, name_),
      speechFile_(world, loop_, name_),
      shell_(world, name_),
      trayIcon_(world, loop_, name_),
      startLock_(world, name_) {
  world_.AddCopy(*this);
}

SimPlatform::~SimPlatform() { world_.RemoveCopy(*this); }

}  // namespace ressona::sim
