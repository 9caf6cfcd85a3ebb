#include "platform/sim/SimShell.h"

#include <utility>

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

std::string SimShell::AskSaveFileName(const std::string& title, const std::vector<std::string>&) {
  world_.journal().Add(copyName_, "shell ask save " + AnsiToUtf8(title));
  saveFileQuestions_.push_back(title);
  return std::exchange(saveFileAnswer_, std::string());
}

}  // namespace ressona::sim
