#include "WindowManager.h"

#include <signal.h>

#include <chrono>

namespace ressona::e2e {

WindowManager::WindowManager(const std::filesystem::path& settingsFolder)
    : process_({kProgram, "--sm-disable"}, {{"XDG_CONFIG_HOME", settingsFolder.string()}}) {}

WindowManager::~WindowManager() {
  process_.Signal(SIGTERM);
  process_.WaitForExit(std::chrono::seconds(20));
}

}  // namespace ressona::e2e
