#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ressona {

// One entry of the icon's menu. Windows-1252.
struct TrayItem {
  std::string caption;
  bool enabled = true;
  bool checked = false;
  bool operator==(const TrayItem&) const = default;
};

// The program's icon in the desktop's status-notifier area, with a tool tip and a menu.
// UI thread.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Shows the icon, or brings a shown one up to date. A desktop with no such area leaves
  // nothing to see; the program goes on all the same.
  virtual void Show(const std::string& toolTip, const std::vector<TrayItem>& items) = 0;
  // Takes the icon away; nothing happens when it is not shown.
  virtual void Hide() = 0;
  virtual bool Shown() const = 0;
  // The user's choice of items[index] of the latest Show, and the activation of the icon
  // itself (a click on it), each delivered on the UI thread through the loop.
  virtual void SetHandlers(std::function<void(std::size_t index)> onChoose,
                           std::function<void()> onActivate) = 0;
};

}  // namespace ressona
