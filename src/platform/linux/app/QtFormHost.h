#pragma once
#include <set>

#include "platform/Clipboard.h"
#include "platform/FormHost.h"

namespace ressona::linux_ground {

class QtFormWindow;
class WindowMessages;

// Shows forms as Qt widgets. Each window's X11 id is registered with ours, so window
// messages sent to it reach its form; memos and combo boxes cut, copy and paste through
// clipboard. UI thread, after the QApplication exists.
class QtFormHost : public FormHost {
 public:
  QtFormHost(WindowMessages& ours, Clipboard& clipboard) : ours_(ours), clipboard_(clipboard) {}
  std::unique_ptr<FormWindow> CreateWindow(ui::Form& form) override;
  void MinimizeApplication() override;

 private:
  WindowMessages& ours_;
  Clipboard& clipboard_;
  std::set<QtFormWindow*> windows_;
};

}  // namespace ressona::linux_ground
