#pragma once
#include <string>

#include "platform/Desktop.h"

namespace ressona::sim {

class SimWorld;

// One copy's view of the world's windows; its actions are journaled.
class SimDesktop : public Desktop {
 public:
  SimDesktop(SimWorld& world, std::string copyName);
  std::vector<WindowHandle> TopLevelWindows() override;
  std::string WindowCaption(WindowHandle window) override;
  std::string WindowClassName(WindowHandle window) override;
  bool IsRunningCopy(WindowHandle window) override;
  void Restore(WindowHandle window) override;
  void SetForeground(WindowHandle window) override;
  WindowHandle ForegroundWindow() override;
  std::intptr_t SendMessage(WindowHandle target, const Message& message) override;
  bool SomeApplicationsOutOfReach() override;

 private:
  SimWorld& world_;
  std::string copyName_;
};

}  // namespace ressona::sim
