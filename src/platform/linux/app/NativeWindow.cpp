#include "NativeWindow.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <chrono>
#include <cstdlib>
#include <thread>
// X11 headers come after Qt's.
#include <xcb/xcb.h>

namespace ressona::linux_ground {

namespace {

xcb_connection_t* QtConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

void SetWindowClass(WindowHandle window, const std::string& formName) {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return;
  std::string value = "ressona";
  value += '\0';
  value += "T" + formName;
  value += '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                      XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(value.size()), value.data());
}

void WaitUntilViewable(WindowHandle window) {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  for (;;) {
    auto* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
        nullptr);
    bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (viewable || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void SyncWithServer() {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return;
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace ressona::linux_ground
