#include "platform/sim/SimFormWindow.h"

#include "platform/sim/SimFormHost.h"
#include "platform/sim/SimWorld.h"
#include "ui/Form.h"

namespace ressona::sim {

SimFormWindow::SimFormWindow(SimWorld& world, SimFormHost& host, SimLoop& loop, ui::Form& form,
                             std::string copyName)
    : world_(world), host_(host), form_(form), copyName_(std::move(copyName)) {
  SimWindow window;
  window.liveCaption = [&form] { return form.Caption(); };
  window.className = "T" + form.Name();
  window.loop = &loop;
  window.handler = [&form](const Message& message) { return form.HandleMessage(message); };
  window.visible = false;
  handle_ = world_.windows().Add(std::move(window));
  world_.journal().Add(copyName_, "form create " + form.Name());
}

SimFormWindow::~SimFormWindow() {
  world_.windows().Remove(handle_);
  host_.Forget(*this);
}

void SimFormWindow::Show(bool modal) {
  world_.journal().Add(copyName_, (modal ? "form show modal " : "form show ") + form_.Name());
  modal_ = modal;
  world_.windows().SetVisible(handle_, true);
  if (!Minimized()) world_.windows().Activate(handle_);
}

void SimFormWindow::Hide() {
  world_.journal().Add(copyName_, "form hide " + form_.Name());
  modal_ = false;
  world_.windows().SetVisible(handle_, false);
}

void SimFormWindow::Repaint() {
  world_.journal().Add(copyName_, "form repaint " + form_.Name());
  ++repaints_;
}

bool SimFormWindow::Shown() const { return world_.IsVisible(handle_); }

bool SimFormWindow::Minimized() const { return world_.IsMinimized(handle_); }

void SimFormWindow::UserClose() { form_.Close(); }

}  // namespace ressona::sim
