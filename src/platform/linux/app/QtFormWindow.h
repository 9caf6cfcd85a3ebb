#pragma once
#include <QSize>
#include <functional>
#include <map>
#include <memory>

#include "platform/Clipboard.h"
#include "platform/FormHost.h"

class QMenuBar;
class QWidget;

namespace ressona::ui {
class Button;
class Form;
}  // namespace ressona::ui

namespace ressona::linux_ground {

class MenuBarView;
class WindowMessages;

// A form as a Qt top-level widget of fixed size: the menu bar on top, then the client
// area with the controls at their designed places. UI thread.
class QtFormWindow : public FormWindow {
 public:
  // Creates the native window at once, so the handle is the X11 window id from the start,
  // and registers it with ours. Its memos use clipboard. onGone runs when the window is
  // destroyed.
  QtFormWindow(ui::Form& form, WindowMessages& ours, Clipboard& clipboard,
               std::function<void(QtFormWindow&)> onGone);
  ~QtFormWindow() override;

  WindowHandle Handle() override;
  void Show(bool modal) override;
  void Hide() override;
  void Repaint() override;
  void FormChanged() override;
  void ControlChanged(ui::Control& control) override;

  // Iconifies the window when it is shown.
  void Minimize();

 private:
  class TopLevel;
  QWidget& WidgetFor(ui::Control& control);
  void ShowFormState();
  void ApplyTabOrder();
  void Centre();
  // Clicks the first shown and enabled button that has the role (default or cancel).
  void PressButton(bool (ui::Button::*role)() const);

  ui::Form& form_;
  WindowMessages& ours_;
  Clipboard& clipboard_;
  std::function<void(QtFormWindow&)> onGone_;
  std::unique_ptr<TopLevel> window_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  QSize size_;  // the window's designed size: the client area and the menu bar
  std::unique_ptr<MenuBarView> menu_;
  std::map<const ui::Control*, QWidget*> widgets_;
  WindowHandle handle_ = 0;
};

}  // namespace ressona::linux_ground
