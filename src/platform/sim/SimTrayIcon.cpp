#include "platform/sim/SimTrayIcon.h"

#include "common/Text.h"
#include "platform/sim/SimLoop.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimTrayIcon::SimTrayIcon(SimWorld& world, SimLoop& loop, std::string copyName)
    : world_(world), loop_(loop), copyName_(std::move(copyName)) {}

void SimTrayIcon::Show(const std::string& toolTip, const std::vector<TrayItem>& items) {
  world_.journal().Add(copyName_, "tray show " + AnsiToUtf8(toolTip));
  shown_ = true;
  toolTip_ = toolTip;
  items_ = items;
}

void SimTrayIcon::Hide() {
  if (!shown_) return;
  world_.journal().Add(copyName_, "tray hide");
  shown_ = false;
}

void SimTrayIcon::SetHandlers(std::function<void(std::size_t)> onChoose,
                              std::function<void()> onActivate) {
  onChoose_ = std::move(onChoose);
  onActivate_ = std::move(onActivate);
}

bool SimTrayIcon::UserChoose(const std::string& caption) {
  if (!shown_) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].caption != caption || !items_[i].enabled) continue;
    // The handler is looked up when the choice is dispatched: it may have been replaced.
    loop_.Post([this, i] {
      if (onChoose_) onChoose_(i);
    });
    return true;
  }
  return false;
}

bool SimTrayIcon::UserActivate() {
  if (!shown_) return false;
  loop_.Post([this] {
    if (onActivate_) onActivate_();
  });
  return true;
}

}  // namespace ressona::sim
