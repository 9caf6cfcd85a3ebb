#pragma once
#include <memory>

#include "common/Messages.h"

namespace ressona {
namespace ui {
class Control;
class Form;
}  // namespace ui

// The native window of one form: it draws the form's state and hands the user's edits,
// clicks and window messages back to the form. UI thread.
class FormWindow {
 public:
  virtual ~FormWindow() = default;
  virtual WindowHandle Handle() = 0;
  // modal: the other windows of the program take no input while it is shown.
  virtual void Show(bool modal) = 0;
  virtual void Hide() = 0;
  // Paints the window now, without the message loop.
  virtual void Repaint() = 0;
  // The form's own state changed: caption, size, menu.
  virtual void FormChanged() = 0;
  virtual void ControlChanged(ui::Control& control) = 0;
};

// Creates the native windows of forms (the form library's window creation). UI thread.
class FormHost {
 public:
  virtual ~FormHost() = default;
  // Builds the window with every control the form holds now, centred on the screen, hidden.
  // Messages sent to its handle reach form.HandleMessage; the close box calls form.Close.
  virtual std::unique_ptr<FormWindow> CreateWindow(ui::Form& form) = 0;
  // ShowWindow(SW_SHOWMINIMIZED) on the application's task-bar window.
  virtual void MinimizeApplication() = 0;
};

}  // namespace ressona
