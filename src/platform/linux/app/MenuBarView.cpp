#include "MenuBarView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "HandlerErrors.h"
#include "WidgetLook.h"

namespace ressona::linux_ground {

void MenuBarView::Show(const std::vector<std::unique_ptr<ui::MenuItem>>& items) {
  ShowItems(items, bar_);
}

void MenuBarView::ShowItems(const std::vector<std::unique_ptr<ui::MenuItem>>& items,
                            QWidget& container) {
  for (const auto& item : items) {
    QAction& action = ActionFor(*item, container);
    ShowItem(*item, action);
    if (item->Items().empty()) continue;
    if (!action.menu()) action.setMenu(new QMenu(&bar_));
    ShowItems(item->Items(), *action.menu());
  }
}

QAction& MenuBarView::ActionFor(ui::MenuItem& item, QWidget& container) {
  auto found = actions_.find(&item);
  if (found != actions_.end()) return *found->second;
  auto* action = new QAction(&bar_);
  container.addAction(action);
  // Qt flips a checkable action before triggered; the item decides its own mark, so the
  // action is set back to it after the click.
  QObject::connect(action, &QAction::triggered, action, [&item, action] {
    RunCatching([&] { item.UserClick(); });
    ShowItem(item, *action);
  });
  actions_[&item] = action;
  return *action;
}

// Only a checked item is checkable: an unchecked checkable item would show an empty box,
// which Windows menus do not draw.
void MenuBarView::ShowItem(const ui::MenuItem& item, QAction& action) {
  action.setSeparator(item.Caption() == "-");
  action.setText(CaptionText(item.Caption()));
  action.setCheckable(item.Checked());
  action.setChecked(item.Checked());
}

}  // namespace ressona::linux_ground
