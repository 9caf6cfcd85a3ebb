#include "QtTrayIcon.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <cstdio>

#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

constexpr const char* kNoTrayMessage =
    "ressona: the desktop has no system tray or status-notifier host; the tray icon waits "
    "for one\n";

QIcon ProgramIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) return icon;
  return QIcon(QStringLiteral(":/pictures/orella"));
}

}  // namespace

QtTrayIcon::QtTrayIcon(EventLoop& loop) : loop_(loop) {}

QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::Create() {
  menu_ = std::make_unique<QMenu>();
  icon_ = std::make_unique<QSystemTrayIcon>(ProgramIcon());
  icon_->setContextMenu(menu_.get());
  // The program hears of a click through the loop, once Qt has finished with the icon's
  // event: the handler may hide the icon or end the program.
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason != QSystemTrayIcon::Trigger &&
                         reason != QSystemTrayIcon::DoubleClick)
                       return;
                     loop_.Post([this] {
                       if (onActivate_) onActivate_();
                     });
                   });
}

void QtTrayIcon::FillMenu(const std::vector<TrayItem>& items) {
  if (items == items_) return;
  items_ = items;
  menu_->clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Plain text: the item's caption has no mnemonic marks.
    QAction* action = menu_->addAction(QString::fromStdString(AnsiToUtf8(items[i].caption)));
    action->setEnabled(items[i].enabled);
    action->setCheckable(items[i].checked);
    action->setChecked(items[i].checked);
    // Through the loop, after the menu has closed: the handler may rebuild or take away the
    // menu that is sending this signal.
    QObject::connect(action, &QAction::triggered, menu_.get(), [this, i] {
      loop_.Post([this, i] {
        if (onChoose_) onChoose_(i);
      });
    });
  }
}

void QtTrayIcon::Show(const std::string& toolTip, const std::vector<TrayItem>& items) {
  if (!icon_) Create();
  if (!toldNoTray_ && !QSystemTrayIcon::isSystemTrayAvailable()) {
    std::fputs(kNoTrayMessage, stderr);
    toldNoTray_ = true;
  }
  FillMenu(items);
  icon_->setToolTip(QString::fromStdString(AnsiToUtf8(toolTip)));
  icon_->show();
}

void QtTrayIcon::Hide() {
  if (icon_) icon_->hide();
}

bool QtTrayIcon::Shown() const { return icon_ && icon_->isVisible(); }

void QtTrayIcon::SetHandlers(std::function<void(std::size_t)> onChoose,
                             std::function<void()> onActivate) {
  onChoose_ = std::move(onChoose);
  onActivate_ = std::move(onActivate);
}

}  // namespace ressona::linux_ground
