#include "x11/X11KeyboardPrivacy.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>

#include "x11/ForeignGrab.h"

namespace ressona::linux_ground {

namespace {

// Qt grabs the keyboard and the pointer for each popup it shows (a menu, a combo box's list).
bool OwnPopupOpen() {
  if (!qGuiApp) return false;
  for (const QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible() && window->type() == Qt::Popup) return true;
  return false;
}

}  // namespace

X11KeyboardPrivacy::X11KeyboardPrivacy() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->connection() && x11->display()) {
    probeConnection_ = x11->connection();
    root_ = static_cast<xcb_window_t>(DefaultRootWindow(x11->display()));
    return;
  }
  ownConnection_ = std::make_unique<XcbConnection>();
  probeConnection_ = ownConnection_->get();
  root_ = ownConnection_->Root();
}

X11KeyboardPrivacy::~X11KeyboardPrivacy() = default;

bool X11KeyboardPrivacy::Private() {
  if (screenSaver_.On()) return true;
  if (OwnPopupOpen()) return false;
  return ForeignGrab(probeConnection_, root_);
}

}  // namespace ressona::linux_ground
