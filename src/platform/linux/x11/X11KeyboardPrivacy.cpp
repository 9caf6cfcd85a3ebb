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

X11KeyboardPrivacy::X11KeyboardPrivacy()
    : ownWatch_(std::make_unique<KeyboardWatch>()), watch_(*ownWatch_), reuse_(kReuse) {
  FindProbeConnection();
}

X11KeyboardPrivacy::X11KeyboardPrivacy(KeyboardWatch& watch, std::chrono::milliseconds reuse)
    : watch_(watch), reuse_(reuse) {
  FindProbeConnection();
}

void X11KeyboardPrivacy::FindProbeConnection() {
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
  if (ClearStillHolds()) return false;
  // What the watch has seen is counted before the probe is sent: those keys came before it.
  const Clear clear{std::chrono::steady_clock::now(), watch_.Presses(), watch_.WindowsMapped()};
  const bool taken = ForeignGrab(probeConnection_, root_);
  if (taken)
    clear_.reset();
  else
    clear_ = clear;
  return taken;
}

bool X11KeyboardPrivacy::ClearStillHolds() {
  return clear_ && watch_.Presses() != clear_->presses &&
         watch_.WindowsMapped() == clear_->windowsMapped &&
         std::chrono::steady_clock::now() - clear_->at <= reuse_;
}

}  // namespace ressona::linux_ground
