#include "x11/KeyboardWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <xcb/xinput.h>
// xcb's XKB header names a member "explicit", a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

namespace ressona::linux_ground {

namespace {

// Raw events reach the root window whichever window has the focus, and from XInput 2.1 on
// also while another client grabs the keyboard. Returns XInput's major opcode, 0 without it.
std::uint8_t SelectRawKeys(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection, &xcb_input_id);
  if (!xinput || !xinput->present) return 0;
  auto version = Await(connection, xcb_input_xi_query_version_reply,
                       xcb_input_xi_query_version(connection, 2, 2));
  if (!version || version->major_version < 2 ||
      (version->major_version == 2 && version->minor_version < 1))
    return 0;
  struct {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
  } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
         XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
  xcb_input_xi_select_events(connection, root, 1, &mask.head);
  return xinput->major_opcode;
}

// Returns the first XKB event code, 0 without XKB.
std::uint8_t SelectLockChanges(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
  if (!xkb || !xkb->present) return 0;
  auto use = Await(connection, xcb_xkb_use_extension_reply,
                   xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION,
                                         XCB_XKB_MINOR_VERSION));
  if (!use || !use->supported) return 0;
  xcb_xkb_select_events(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY,
                        0, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, nullptr);
  return xkb->first_event;
}

}  // namespace

KeyboardWatch::KeyboardWatch() {
  xcb_connection_t* connection = x_.get();
  // Events are asked for before the state is read, so that no change falls between the two.
  const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, x_.Root(), XCB_CW_EVENT_MASK, &rootEvents);
  xinputOpcode_ = SelectRawKeys(connection, x_.Root());
  xkbEvent_ = SelectLockChanges(connection);
  if (xinputOpcode_ != 0) {
    if (auto keymap = Await(connection, xcb_query_keymap_reply, xcb_query_keymap(connection)))
      for (std::size_t i = 0; i < down_.size(); ++i) down_[i] = keymap->keys[i];
  }
  if (xkbEvent_ != 0) {
    if (auto state = Await(connection, xcb_xkb_get_state_reply,
                           xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD)))
      lockedModifiers_ = state->lockedMods;
  }
  Catch();
  if (QCoreApplication::instance()) {
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                  QSocketNotifier::Read);
    // The UI thread, from its loop.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Catch(); });
  }
}

KeyboardWatch::~KeyboardWatch() = default;

bool KeyboardWatch::Down(xcb_keycode_t keycode) {
  Catch();
  return (down_[keycode / 8] & (1u << (keycode % 8))) != 0;
}

std::uint8_t KeyboardWatch::LockedModifiers() {
  Catch();
  return lockedModifiers_;
}

std::uint64_t KeyboardWatch::Presses() {
  Catch();
  return presses_;
}

std::uint64_t KeyboardWatch::WindowsMapped() {
  Catch();
  return windowsMapped_;
}

void KeyboardWatch::Sync() {
  Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get()));
  Catch();
}

void KeyboardWatch::Catch() {
  while (auto event = Own(xcb_poll_for_event(x_.get()))) Take(*event);
  // A broken connection reads as ready for ever: the loop stops watching it.
  if (notifier_ && x_.Broken()) notifier_->setEnabled(false);
}

void KeyboardWatch::Take(const xcb_generic_event_t& event) {
  const std::uint8_t type = event.response_type & 0x7F;
  if (type == XCB_GE_GENERIC) {
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (xinputOpcode_ == 0 || generic.extension != xinputOpcode_) return;
    // Raw presses and releases share one layout; X keycodes stop at 255.
    const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
    const auto keycode = static_cast<xcb_keycode_t>(raw.detail);
    const auto bit = static_cast<std::uint8_t>(1u << (keycode % 8));
    if (generic.event_type == XCB_INPUT_RAW_KEY_PRESS) {
      down_[keycode / 8] |= bit;
      ++presses_;
    } else if (generic.event_type == XCB_INPUT_RAW_KEY_RELEASE) {
      down_[keycode / 8] &= static_cast<std::uint8_t>(~bit);
    }
    return;
  }
  if (xkbEvent_ != 0 && type == xkbEvent_) {
    // Every XKB event carries its own kind in its second byte.
    const auto& any = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
    if (any.xkbType == XCB_XKB_STATE_NOTIFY) lockedModifiers_ = any.lockedMods;
    return;
  }
  if (type == XCB_MAP_NOTIFY) ++windowsMapped_;
}

}  // namespace ressona::linux_ground
