#pragma once
#include <string>
#include <vector>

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
  // Asks, modally, for the name of a file to write (Windows-1252); empty when the user gives
  // none. filters: the kinds of file offered, each "Description (*.ext)", the first chosen at
  // first; a name given without an extension gets the one of the kind chosen. Whether an
  // existing file may be replaced is asked before it returns.
  virtual std::string AskSaveFileName(const std::string& title,
                                      const std::vector<std::string>& filters) = 0;
};

}  // namespace ressona
