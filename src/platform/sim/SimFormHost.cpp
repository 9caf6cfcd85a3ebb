#include "platform/sim/SimFormHost.h"

#include <algorithm>

#include "platform/sim/SimFormWindow.h"
#include "platform/sim/SimWorld.h"
#include "ui/Form.h"

namespace ressona::sim {

SimFormHost::SimFormHost(SimWorld& world, SimLoop& loop, std::string copyName)
    : world_(world), loop_(loop), copyName_(std::move(copyName)) {}

std::unique_ptr<FormWindow> SimFormHost::CreateWindow(ui::Form& form) {
  auto window = std::make_unique<SimFormWindow>(world_, *this, loop_, form, copyName_);
  windows_.push_back(window.get());
  return window;
}

void SimFormHost::MinimizeApplication() {
  world_.journal().Add(copyName_, "application minimize");
  for (SimFormWindow* window : windows_)
    if (window->Shown()) world_.windows().SetMinimized(window->Handle(), true);
}

SimFormWindow* SimFormHost::WindowOf(const ui::Form& form) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&form](SimFormWindow* window) { return &window->form() == &form; });
  return it == windows_.end() ? nullptr : *it;
}

SimFormWindow* SimFormHost::Find(std::string_view formName) const {
  auto it = std::find_if(windows_.begin(), windows_.end(), [formName](SimFormWindow* window) {
    return window->form().Name() == formName;
  });
  return it == windows_.end() ? nullptr : *it;
}

int SimFormHost::RepaintCount(const ui::Form& form) const {
  SimFormWindow* window = WindowOf(form);
  return window ? window->RepaintCount() : 0;
}

bool SimFormHost::IsShown(const ui::Form& form) const {
  SimFormWindow* window = WindowOf(form);
  return window && window->Shown();
}

bool SimFormHost::IsModal(const ui::Form& form) const {
  SimFormWindow* window = WindowOf(form);
  return window && window->Shown() && window->Modal();
}

void SimFormHost::Forget(SimFormWindow& window) { std::erase(windows_, &window); }

}  // namespace ressona::sim
