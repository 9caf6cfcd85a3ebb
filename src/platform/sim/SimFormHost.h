#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormHost.h"

namespace ressona::sim {

class SimFormWindow;
class SimLoop;
class SimWorld;

// Makes one copy's form windows and keeps track of them while they live.
class SimFormHost : public FormHost {
 public:
  SimFormHost(SimWorld& world, SimLoop& loop, std::string copyName);
  std::unique_ptr<FormWindow> CreateWindow(ui::Form& form) override;
  // Journals "application minimize" and minimises every shown form of this copy.
  void MinimizeApplication() override;

  // nullptr when the form has no window (yet).
  SimFormWindow* WindowOf(const ui::Form& form) const;
  // The window of the form with this name; nullptr when none.
  SimFormWindow* Find(std::string_view formName) const;
  int RepaintCount(const ui::Form& form) const;
  bool IsShown(const ui::Form& form) const;
  bool IsModal(const ui::Form& form) const;
  const std::vector<SimFormWindow*>& Windows() const { return windows_; }

  // Called by a window as it goes away.
  void Forget(SimFormWindow& window);

 private:
  SimWorld& world_;
  SimLoop& loop_;
  std::string copyName_;
  std::vector<SimFormWindow*> windows_;
};

}  // namespace ressona::sim
