#include "platform/sim/SimFormWindow.h"

#include "common/VirtualKeys.h"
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

namespace {

// The first shown and enabled button with the role, as a disabled or hidden one is passed over.
ui::Button* ButtonWithRole(ui::Form& form, bool (ui::Button::*role)() const) {
  for (const auto& control : form.Controls()) {
    if (control->Kind() != ui::ControlKind::Button) continue;
    auto& button = static_cast<ui::Button&>(*control);
    if ((button.*role)() && button.Enabled() && button.Visible()) return &button;
  }
  return nullptr;
}

}  // namespace

void SimFormWindow::UserKey(ui::Control& focused, std::uint8_t key, std::uint8_t modifiers) {
  bool command = modifiers & (MOD_CONTROL | MOD_ALT);
  switch (focused.Kind()) {
    case ui::ControlKind::TrackBar:
      if (!command && static_cast<ui::TrackBar&>(focused).UserKey(key)) return;
      break;
    case ui::ControlKind::HotKeyEdit:
      if (static_cast<ui::HotKeyEdit&>(focused).UserKeyDown(key, modifiers)) return;
      break;
    default:
      break;
  }
  ui::Button* button = nullptr;
  if (key == VK_RETURN && focused.Kind() == ui::ControlKind::Button)
    button = &static_cast<ui::Button&>(focused);
  else if (key == VK_RETURN)
    button = ButtonWithRole(form_, &ui::Button::IsDefault);
  else if (key == VK_ESCAPE)
    button = ButtonWithRole(form_, &ui::Button::IsCancel);
  if (button) button->UserClick();
}

}  // namespace ressona::sim
