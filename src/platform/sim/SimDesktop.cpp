#include "platform/sim/SimDesktop.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimDesktop::SimDesktop(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

std::vector<WindowHandle> SimDesktop::TopLevelWindows() { return world_.Windows(); }

std::string SimDesktop::WindowCaption(WindowHandle window) { return world_.Caption(window); }

std::string SimDesktop::WindowClassName(WindowHandle window) { return world_.ClassName(window); }

// Only a copy's windows have a loop of their own; other applications' windows have none.
bool SimDesktop::IsRunningCopy(WindowHandle window) {
  const SimWindow* found = world_.windows().Find(window);
  return found && found->loop;
}

void SimDesktop::Restore(WindowHandle window) {
  world_.journal().Add(copyName_, "desktop Restore " + std::to_string(window));
  world_.Restore(window);
}

void SimDesktop::SetForeground(WindowHandle window) {
  world_.journal().Add(copyName_, "desktop SetForeground " + std::to_string(window));
  world_.SetForeground(window);
}

WindowHandle SimDesktop::ForegroundWindow() { return world_.Foreground(); }

std::intptr_t SimDesktop::SendMessage(WindowHandle target, const Message& message) {
  world_.journal().Add(copyName_, "desktop SendMessage " + std::to_string(target) + " " +
                                      std::to_string(message.msg));
  return world_.SendMessage(target, message);
}

bool SimDesktop::SomeApplicationsOutOfReach() { return world_.SomeApplicationsOutOfReach(); }

}  // namespace ressona::sim
