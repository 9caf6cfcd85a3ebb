#pragma once
#include "platform/Shell.h"

namespace ressona::linux_ground {

// Documents and web addresses open with the desktop's handler; errors show in a modal
// message box titled "Ressona", notices in a box of the same title that does not wait for
// the user. UI thread.
class DesktopShell : public Shell {
 public:
  void Open(const std::string& target) override;
  void ShowErrorBox(const std::string& text) override;
  // The box deletes itself when the user closes it.
  void ShowNotice(const std::string& text) override;
  // Qt's save dialog, which asks before an existing file is replaced. A name that
  // Windows-1252 cannot hold comes back with "?" in its place.
  std::string AskSaveFileName(const std::string& title,
                              const std::vector<std::string>& filters) override;
};

}  // namespace ressona::linux_ground
