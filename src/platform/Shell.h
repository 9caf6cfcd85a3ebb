#pragma once
#include <string>

namespace ressona {

// ShellExecuteA and the framework's standard message box. UI thread.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document or web address with the desktop's handler; the result is not reported.
  virtual void Open(const std::string& target) = 0;
  // Shows text (Windows-1252) in a modal error box and returns when the user dismisses it.
  virtual void ShowErrorBox(const std::string& text) = 0;
  // Shows text (Windows-1252) in an information box and returns at once: the program goes
  // on while the box is up.
  virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace ressona
