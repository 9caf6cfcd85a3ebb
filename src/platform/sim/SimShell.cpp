#include "platform/sim/SimShell.h"

#include "common/Text.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimShell::SimShell(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

void SimShell::Open(const std::string& target) {
  world_.journal().Add(copyName_, "shell open " + AnsiToUtf8(target));
  opened_.push_back(target);
}

void SimShell::ShowErrorBox(const std::string& text) {
  world_.journal().Add(copyName_, "shell error " + AnsiToUtf8(text));
  errorBoxes_.push_back(text);
}

void SimShell::ShowNotice(const std::string& text) {
  world_.journal().Add(copyName_, "shell notice " + AnsiToUtf8(text));
  notices_.push_back(text);
}

}  // namespace ressona::sim
