#include "ui/Application.h"

namespace ressona::ui {

void Application::Run() {
  if (!mainForm_) return;
  platform_.loop().RunUntil([this] { return mainForm_->Closed(); });
}

void Application::ShowException(const std::exception& error) {
  platform_.shell().ShowErrorBox(error.what());
}

void Application::Adopt(Form& form) {
  form.OnError = [this](const std::exception& error) { ShowException(error); };
}

}  // namespace ressona::ui
