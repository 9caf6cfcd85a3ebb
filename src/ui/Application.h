#pragma once
#include <exception>
#include <functional>

#include "platform/Platform.h"
#include "ui/Form.h"

namespace ressona::ui {

// The application object: main form, message loop, minimising, standard error box.
class Application {
 public:
  explicit Application(Platform& platform) : platform_(platform) {}
  void SetMainForm(Form& form) { mainForm_ = &form; }
  // Runs the message loop until the main form is closed.
  void Run();
  void ProcessMessages() { platform_.loop().ProcessMessages(); }
  void Minimize() { platform_.forms().MinimizeApplication(); }
  // The standard error box with the error's text.
  void ShowException(const std::exception& error);
  // Makes form's event handlers report their errors in the standard error box.
  void Adopt(Form& form);

 private:
  Platform& platform_;
  Form* mainForm_ = nullptr;
};

}  // namespace ressona::ui
