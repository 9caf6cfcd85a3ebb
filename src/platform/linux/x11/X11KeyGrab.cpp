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

// The X modifier state of a combination's modifiers: Shift and Control have bits of their
// own, Alt's is where the key map puts it (Mod1 most often). 0 when Alt has none.
std::uint16_t ModifierState(std::uint8_t modifiers, const KeyboardMapping& mapping) {
  std::uint16_t state = 0;
  if (modifiers & MOD_SHIFT) state |= XCB_MOD_MASK_SHIFT;
  if (modifiers & MOD_CONTROL) state |= XCB_MOD_MASK_CONTROL;
  if (modifiers & MOD_ALT) {
    std::uint16_t alt = mapping.ModifierOf(XK_Alt_L);
    if (alt == 0) alt = mapping.ModifierOf(XK_Meta_L);
    if (alt == 0) return 0;
    state |= alt;
  }
  return state;
}

}  // namespace

// Also Qt's native event filter: it sees the events of Qt's connection on the UI thread.
class X11KeyGrab::Grabs : public QAbstractNativeEventFilter {
 public:
  Grabs(xcb_connection_t* connection, xcb_window_t root)
      : connection_(connection), root_(root), xkbEventBase_(XkbEventBase(connection)) {}

  ~Grabs() override {
    for (const auto& [grab, states] : held_) Ungrab(grab.keycode, states);
    xcb_flush(connection_);
  }

  void Take(const std::vector<KeyCombination>& combinations) {
    combinations_ = combinations;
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
  // One key as asked for: under any modifiers (XCB_MOD_MASK_ANY), or under one modifier
  // state and every lock combination added to it.
  struct KeyGrabbed {
    xcb_keycode_t keycode;
    std::uint16_t modifiers;
    auto operator<=>(const KeyGrabbed&) const = default;
  };

  // Grabs the combinations of combinations_ where the current key map puts them and gives
  // back the rest. A key map that has not changed changes nothing: the server reports a "new
  // keyboard" each time the keys come from another device, XTest's included.
  void Update() {
    KeyboardMapping mapping(connection_);
    std::set<std::uint16_t> locks = LockCombinations(mapping);
    if (locks != locks_) {
      for (const auto& [grab, states] : held_) Ungrab(grab.keycode, states);
      held_.clear();
      locks_ = locks;
    }
    std::set<KeyGrabbed> wanted;
    std::set<xcb_keycode_t> anyModifiers;
    for (const KeyCombination& combination : combinations_) {
      if (combination.modifiers != 0) continue;
      for (xcb_keycode_t keycode : mapping.KeycodesOf(combination.key)) {
        wanted.insert({keycode, XCB_MOD_MASK_ANY});
        anyModifiers.insert(keycode);
      }
    }
    // A key taken under any modifiers already holds its combinations; a grab of one of them
    // on top would replace part of that grab, and giving it back would give back that part.
    for (const KeyCombination& combination : combinations_) {
      if (combination.modifiers == 0) continue;
      std::uint16_t state = ModifierState(combination.modifiers, mapping);
      if (state == 0) continue;
      for (xcb_keycode_t keycode : mapping.KeycodesOf(combination.key)) {
        if (!anyModifiers.count(keycode)) wanted.insert({keycode, state});
      }
    }
    for (auto it = held_.begin(); it != held_.end();) {
      if (wanted.count(it->first)) {
        ++it;
      } else {
        Ungrab(it->first.keycode, it->second);
        it = held_.erase(it);
      }
    }
    for (const KeyGrabbed& grab : wanted) {
      if (held_.count(grab)) continue;
      std::vector<std::uint16_t> states = Grab(grab);
      if (!states.empty()) held_[grab] = std::move(states);
    }
    xcb_flush(connection_);
  }

  // The modifier states under which the key is now ours; empty when another client holds
  // every one of them.
  std::vector<std::uint16_t> Grab(const KeyGrabbed& grab) {
    if (grab.modifiers == XCB_MOD_MASK_ANY && GrabUnder(grab.keycode, XCB_MOD_MASK_ANY)) {
      return {XCB_MOD_MASK_ANY};
    }
    // Another client (a window manager, most often) holds the key under some modifiers;
    // AnyModifier then takes nothing at all. The lock states are what matters. A combination
    // is taken under its own modifiers in every lock state.
    const std::uint16_t base = grab.modifiers == XCB_MOD_MASK_ANY ? 0 : grab.modifiers;
    std::vector<std::uint16_t> taken;
    for (std::uint16_t lock : locks_) {
      auto state = static_cast<std::uint16_t>(base | lock);
      if (GrabUnder(grab.keycode, state)) taken.push_back(state);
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
    if (press.event != root_ || !Holds(press.detail)) return false;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    // The reply comes once the server has done the ungrab.
    Await(connection_, xcb_get_input_focus_reply, xcb_get_input_focus(connection_));
    return true;
  }

  bool Holds(xcb_keycode_t keycode) const {
    auto it = held_.lower_bound({keycode, 0});
    return it != held_.end() && it->first.keycode == keycode;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint8_t xkbEventBase_;
  std::vector<KeyCombination> combinations_;
  // The lock modifier combinations the key map gave when the keys were grabbed.
  std::set<std::uint16_t> locks_;
  // Each key held, with the modifier states it is held under.
  std::map<KeyGrabbed, std::vector<std::uint16_t>> held_;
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

void X11KeyGrab::TakeCombinations(const std::vector<KeyCombination>& combinations) {
  if (grabs_) grabs_->Take(combinations);
}

}  // namespace ressona::linux_ground
