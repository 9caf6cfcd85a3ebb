#include "x11/X11KeyGrab.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <map>
#include <set>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include "x11/KeyboardMapping.h"
#include "x11/VirtualKeyMap.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

namespace {

// The XKB events, on a connection that uses the extension, that tell of a new key map.
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;

std::uint8_t XkbEventBase(xcb_connection_t* connection) {
  constexpr char kName[] = "XKEYBOARD";
  auto reply = Await(connection, xcb_query_extension_reply,
                     xcb_query_extension(connection, sizeof kName - 1, kName));
  return reply && reply->present ? reply->first_event : 0;
}

// Every combination of the lock modifiers, none included: a grab without AnyModifier matches
// only the exact modifier state, and a locked NumLock or CapsLock is part of it.
std::set<std::uint16_t> LockCombinations(const KeyboardMapping& mapping) {
  const std::uint16_t locks[] = {XCB_MOD_MASK_LOCK, mapping.ModifierOf(XK_Num_Lock),
                                 mapping.ModifierOf(XK_Scroll_Lock)};
  std::set<std::uint16_t> combinations{0};
  for (std::uint16_t lock : locks) {
    std::set<std::uint16_t> with = combinations;
    for (std::uint16_t combination : combinations) {
      with.insert(static_cast<std::uint16_t>(combination | lock));
    }
    combinations = with;
  }
  return combinations;
}

}  // namespace

// Also Qt's native event filter: it sees the events of Qt's connection on the UI thread.
class X11KeyGrab::Grabs : public QAbstractNativeEventFilter {
 public:
  Grabs(xcb_connection_t* connection, xcb_window_t root)
      : connection_(connection), root_(root), xkbEventBase_(XkbEventBase(connection)) {}

  ~Grabs() override {
    for (const auto& [keycode, modifiers] : held_) Ungrab(keycode, modifiers);
    xcb_flush(connection_);
  }

  void Take(const std::vector<std::uint8_t>& keys) {
    keys_ = keys;
    Update();
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_KEY_PRESS) {
      return GiveKeyboardBack(*static_cast<xcb_key_press_event_t*>(message));
    }
    if (type == XCB_MAPPING_NOTIFY) {
      if (static_cast<xcb_mapping_notify_event_t*>(message)->request != XCB_MAPPING_POINTER) {
        Update();
      }
    } else if (xkbEventBase_ != 0 && type == xkbEventBase_) {
      // The second byte of every XKB event says which one it is.
      if (event->pad0 == kXkbNewKeyboardNotify || event->pad0 == kXkbMapNotify) Update();
    }
    return false;
  }

 private:
  // Grabs the keys of keys_ where the current key map puts them and gives back the rest. A
  // key map that has not changed changes nothing: the server reports a "new keyboard" each
  // time the keys come from another device, XTest's included.
  void Update() {
    KeyboardMapping mapping(connection_);
    std::set<std::uint16_t> combinations = LockCombinations(mapping);
    if (combinations != combinations_) {
      for (const auto& [keycode, modifiers] : held_) Ungrab(keycode, modifiers);
      held_.clear();
      combinations_ = combinations;
    }
    std::set<xcb_keycode_t> wanted;
    for (std::uint8_t key : keys_) {
      if (xcb_keysym_t keysym = KeysymForVirtualKey(key, false)) {
        for (xcb_keycode_t keycode : mapping.KeycodesOf(keysym)) wanted.insert(keycode);
      }
    }
    for (auto it = held_.begin(); it != held_.end();) {
      if (wanted.count(it->first)) {
        ++it;
      } else {
        Ungrab(it->first, it->second);
        it = held_.erase(it);
      }
    }
    for (xcb_keycode_t keycode : wanted) {
      if (held_.count(keycode)) continue;
      std::vector<std::uint16_t> modifiers = Grab(keycode);
      if (!modifiers.empty()) held_[keycode] = std::move(modifiers);
    }
    xcb_flush(connection_);
  }

  // The modifier states under which the key is now ours; empty when another client holds
  // every one of them.
  std::vector<std::uint16_t> Grab(xcb_keycode_t keycode) {
    if (GrabUnder(keycode, XCB_MOD_MASK_ANY)) return {XCB_MOD_MASK_ANY};
    // Another client (a window manager, most often) holds the key under some modifiers;
    // AnyModifier then takes nothing at all. The lock states are what matters.
    std::vector<std::uint16_t> taken;
    for (std::uint16_t combination : combinations_) {
      if (GrabUnder(keycode, combination)) taken.push_back(combination);
    }
    return taken;
  }

  bool GrabUnder(xcb_keycode_t keycode, std::uint16_t modifiers) {
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_grab_key_checked(connection_, 0, root_, modifiers, keycode,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
  }

  void Ungrab(xcb_keycode_t keycode, const std::vector<std::uint16_t>& modifiers) {
    for (std::uint16_t combination : modifiers) {
      xcb_ungrab_key(connection_, keycode, root_, combination);
    }
  }

  // A passive grab turns into a grab of the whole keyboard while its key is down: the keys
  // the program injects in answer to the hot key would come back to us and never reach the
  // application. This press reaches Qt's connection before the hook library's message for
  // the same key does, so the keyboard is free again before the program injects anything.
  bool GiveKeyboardBack(const xcb_key_press_event_t& press) {
    if (press.event != root_ || !held_.count(press.detail)) return false;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    // The reply comes once the server has done the ungrab.
    Await(connection_, xcb_get_input_focus_reply, xcb_get_input_focus(connection_));
    return true;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint8_t xkbEventBase_;
  std::vector<std::uint8_t> keys_;
  // The lock modifier combinations the key map gave when the keys were grabbed.
  std::set<std::uint16_t> combinations_;
  // Each key held, with the modifier states it is held under.
  std::map<xcb_keycode_t, std::vector<std::uint16_t>> held_;
};

X11KeyGrab::X11KeyGrab() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !x11->display()) return;
  // The root of the screen Qt works on.
  auto root = static_cast<xcb_window_t>(DefaultRootWindow(x11->display()));
  grabs_ = std::make_unique<Grabs>(x11->connection(), root);
  QCoreApplication::instance()->installNativeEventFilter(grabs_.get());
}

X11KeyGrab::~X11KeyGrab() {
  if (!grabs_) return;
  if (auto* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(grabs_.get());
  }
}

void X11KeyGrab::Take(const std::vector<std::uint8_t>& keys) {
  if (grabs_) grabs_->Take(keys);
}

}  // namespace ressona::linux_ground
