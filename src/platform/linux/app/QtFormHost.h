#pragma once
#include <set>

#include "platform/FormHost.h"

namespace ressona::linux_ground {

class QtFormWindow;
class WindowMessages;

// Shows forms as Qt widgets. Each window's X11 id is registered with ours, so window
// messages sent to it reach its form. UI thread, after the QApplication exists.
class QtFormHost : public FormHost {
 public:
  explicit QtFormHost(WindowMessages& ours) : ours_(ours) {}
  std::unique_ptr<FormWindow> CreateWindow(ui::Form& form) override;
  void MinimizeApplication() override;

 private:
  WindowMessages& ours_;
  std::set<QtFormWindow*> windows_;
};

}  // namespace ressona::linux_ground
