#include "x11/X11MessageFilter.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>

#include <unistd.h>

#include <xcb/xcb.h>

#include "common/HandOver.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  auto reply = Await(connection, xcb_intern_atom_reply,
                     xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)),
                                     name));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A QObject too, so that it lives as long as the application and the handlers it queues
// are dropped with it.
class MessageFilter : public QObject, public QAbstractNativeEventFilter {
 public:
  MessageFilter(WindowMessages& ours, xcb_connection_t* connection)
      : QObject(QCoreApplication::instance()),
        ours_(ours),
        connection_(connection),
        messageType_(InternAtom(connection, kMessageAtom)),
        replyType_(InternAtom(connection, kReplyAtom)),
        postType_(InternAtom(connection, kPostAtom)) {
    ours.SetAdvertiser([this](WindowHandle window) { Advertise(window); });
  }

  // Qt's event thread (the UI thread) while it reads the X connection.
  bool nativeEventFilter(const QByteArray& eventType, void* event, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* generic = static_cast<xcb_generic_event_t*>(event);
    if ((generic->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    auto* client = static_cast<xcb_client_message_event_t*>(event);
    if (client->format != 32) return false;
    if (client->type == messageType_) {
      Take(*client, true);
      return true;
    }
    if (client->type == postType_) {
      Take(*client, false);
      return true;
    }
    return false;
  }

 private:
  // The handler may open a modal dialog, so it runs from the loop, not inside Qt's reading
  // of the connection.
  void Take(const xcb_client_message_event_t& event, bool wantsReply) {
    WindowHandle window = event.window;
    Message message{event.data.data32[0], event.data.data32[1], FromWire(event.data.data32[2])};
    xcb_window_t replyWindow = wantsReply ? event.data.data32[3] : xcb_window_t{XCB_WINDOW_NONE};
    std::uint32_t serial = event.data.data32[4];
    QMetaObject::invokeMethod(
        this,
        [this, window, message, replyWindow, serial] {
          // A message the program does not take from outside is answered 0 unhandled, as
          // Windows answers a message the window does not know, so no sender waits forever.
          std::intptr_t result = 0;
          if (AcceptedFromOutside(message.msg)) ours_.Dispatch(window, message, &result);
          if (replyWindow != XCB_WINDOW_NONE) Reply(replyWindow, serial, result);
        },
        Qt::QueuedConnection);
  }

  void Advertise(WindowHandle window) {
    std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                        messageType_, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_flush(connection_);
  }

  void Reply(xcb_window_t replyWindow, std::uint32_t serial, std::intptr_t result) {
    xcb_client_message_event_t reply{};
    reply.response_type = XCB_CLIENT_MESSAGE;
    reply.format = 32;
    reply.window = replyWindow;
    reply.type = replyType_;
    reply.data.data32[0] = serial;
    reply.data.data32[1] = ToWire(result);
    // The sender may be gone by now: its reply window with it. That error is nobody's concern.
    xcb_void_cookie_t cookie =
        xcb_send_event_checked(connection_, 0, replyWindow, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&reply));
    xcb_discard_reply(connection_, cookie.sequence);
    xcb_flush(connection_);
  }

  WindowMessages& ours_;
  xcb_connection_t* connection_;
  xcb_atom_t messageType_;
  xcb_atom_t replyType_;
  xcb_atom_t postType_;
};

}  // namespace

void InstallX11MessageFilter(WindowMessages& ours) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  auto* filter = new MessageFilter(ours, x11->connection());
  QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace ressona::linux_ground
