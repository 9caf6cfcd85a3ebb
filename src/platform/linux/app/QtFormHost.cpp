#include "QtFormHost.h"

#include "QtFormWindow.h"

namespace ressona::linux_ground {

std::unique_ptr<FormWindow> QtFormHost::CreateWindow(ui::Form& form) {
  auto window = std::make_unique<QtFormWindow>(
      form, ours_, clipboard_, [this](QtFormWindow& gone) { windows_.erase(&gone); });
  windows_.insert(window.get());
  return window;
}

void QtFormHost::MinimizeApplication() {
  for (QtFormWindow* window : windows_) window->Minimize();
}

}  // namespace ressona::linux_ground
