#pragma once
#include <map>
#include <memory>
#include <vector>

#include "ui/Menu.h"

class QAction;
class QMenuBar;
class QWidget;

namespace ressona::linux_ground {

// A form's main menu as a Qt menu bar. Items are only ever added to a form's menu, so
// Show updates the actions in place and adds those it lacks: an action is never deleted
// while Qt may still be inside its triggered signal. UI thread.
class MenuBarView {
 public:
  explicit MenuBarView(QMenuBar& bar) : bar_(bar) {}
  void Show(const std::vector<std::unique_ptr<ui::MenuItem>>& items);

 private:
  void ShowItems(const std::vector<std::unique_ptr<ui::MenuItem>>& items, QWidget& container);
  QAction& ActionFor(ui::MenuItem& item, QWidget& container);
  static void ShowItem(const ui::MenuItem& item, QAction& action);

  QMenuBar& bar_;
  std::map<const ui::MenuItem*, QAction*> actions_;
};

}  // namespace ressona::linux_ground
