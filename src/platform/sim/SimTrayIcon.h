#pragma once
#include <string>
#include <vector>

#include "platform/TrayIcon.h"

namespace ressona::sim {

class SimLoop;
class SimWorld;

// One copy's icon in the status-notifier area: what it shows, and a user who can choose a
// menu item or click the icon. Journals "tray show <tool tip>" and "tray hide".
class SimTrayIcon : public TrayIcon {
 public:
  SimTrayIcon(SimWorld& world, SimLoop& loop, std::string copyName);
  void Show(const std::string& toolTip, const std::vector<TrayItem>& items) override;
  void Hide() override;
  bool Shown() const override { return shown_; }
  void SetHandlers(std::function<void(std::size_t index)> onChoose,
                   std::function<void()> onActivate) override;

  // What the icon shows now, or last showed before it was hidden. Windows-1252.
  const std::string& ToolTip() const { return toolTip_; }
  const std::vector<TrayItem>& Items() const { return items_; }
  // The user chooses the menu item with this caption; false, and nothing happens, when the
  // icon is hidden or has no such enabled item. The choice reaches the program through
  // the loop.
  bool UserChoose(const std::string& caption);
  // The user clicks the icon; false when it is hidden.
  bool UserActivate();

 private:
  SimWorld& world_;
  SimLoop& loop_;
  std::string copyName_;
  bool shown_ = false;
  std::string toolTip_;
  std::vector<TrayItem> items_;
  std::function<void(std::size_t)> onChoose_;
  std::function<void()> onActivate_;
};

}  // namespace ressona::sim
