#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/TrayIcon.h"

class QMenu;
class QSystemTrayIcon;

namespace ressona::linux_ground {

// The tray icon on Qt's QSystemTrayIcon: a StatusNotifierItem over D-Bus when the session
// has a host for one, else an XEmbed icon docked in the X11 system tray. The picture is the
// program's window icon, or its ear picture when it has none. A desktop with neither kind of
// tray is told of once, on standard error; the icon then appears if a tray starts later.
// UI thread.
class QtTrayIcon : public TrayIcon {
 public:
  explicit QtTrayIcon(EventLoop& loop);
  ~QtTrayIcon() override;
  QtTrayIcon(const QtTrayIcon&) = delete;
  QtTrayIcon& operator=(const QtTrayIcon&) = delete;

  void Show(const std::string& toolTip, const std::vector<TrayItem>& items) override;
  void Hide() override;
  bool Shown() const override;
  void SetHandlers(std::function<void(std::size_t index)> onChoose,
                   std::function<void()> onActivate) override;

 private:
  void Create();
  void FillMenu(const std::vector<TrayItem>& items);

  EventLoop& loop_;
  std::function<void(std::size_t)> onChoose_;
  std::function<void()> onActivate_;
  // The menu outlives the icon that shows it.
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::vector<TrayItem> items_;
  bool toldNoTray_ = false;
};

}  // namespace ressona::linux_ground
