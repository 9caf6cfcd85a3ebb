// A screen locker holds the keyboard and the pointer while the user types a password: the
// program says nothing of it and types nothing into the locker, with the letter, word and
// sentence echoes and the hot keys on; once the locker is gone the echo speaks again.
#include <xcb/xcb.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "EditorReading.h"
#include "support/XConnection.h"

namespace ressona::e2e {
namespace {

// A stand-in locker: a full-screen override-redirect window on a connection of its own,
// holding active grabs of the keyboard and the pointer, as xscreensaver or i3lock does. The
// keys typed while it stands reach only it, and it keeps them.
class StandInLocker {
 public:
  StandInLocker() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("no X display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->black_pixel, 1, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection_, window_);
    // A grab needs the window viewable, which it is once the server has mapped it.
    grabbed_ = WaitUntil([this] { return Grab(); }, std::chrono::seconds(5));
  }
  ~StandInLocker() {
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_destroy_window(connection_, window_);
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    xcb_disconnect(connection_);
  }
  StandInLocker(const StandInLocker&) = delete;
  StandInLocker& operator=(const StandInLocker&) = delete;

  bool Grabbed() const { return grabbed_; }

  // The keycodes of the keys that have reached it so far, in order.
  const std::vector<unsigned>& Presses() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7F) == XCB_KEY_PRESS)
        presses_.push_back(reinterpret_cast<xcb_key_press_event_t*>(event)->detail);
      free(event);
    }
    return presses_;
  }

 private:
  bool Grab() {
    auto* keyboard = xcb_grab_keyboard_reply(
        connection_,
        xcb_grab_keyboard(connection_, 0, window_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                          XCB_GRAB_MODE_ASYNC),
        nullptr);
    auto* pointer = xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 0, window_, XCB_EVENT_MASK_BUTTON_PRESS,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, window_, XCB_CURSOR_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool both = keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS && pointer &&
                      pointer->status == XCB_GRAB_STATUS_SUCCESS;
    free(keyboard);
    free(pointer);
    return both;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  bool grabbed_ = false;
  std::vector<unsigned> presses_;
};

class LockedScreenTest : public EditorReading {
 protected:
  // Waits for speech after `heardBefore` and for its end, and compares its length with
  // espeak-ng's for `text`: one word or letter more or less is far outside the tolerance.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    const double spoken = SpokenAfter(heardBefore);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(spoken, expected, 0.10 * expected)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }
};

TEST_F(LockedScreenTest, NothingTypedUnderTheLockerIsSpokenOrAnsweredWithKeys) {
  StartReading({{"LlibreriaRessona", "RESSONA LLETRES", "S\xCD"},
                {"LlibreriaRessona", "RESSONA PARAULES", "S\xCD"},
                {"LlibreriaRessona", "RESSONA FRASE", "S\xCD"}});
  PressKeys({"ctrl+End"});
  ClipboardHolder clipboard("copiat", Folder());
  const std::size_t beforeLock = Heard();

  test::XConnection keys;
  const std::vector<unsigned> typed = {
      keys.KeycodeOf('a'),      keys.KeycodeOf('b'), keys.KeycodeOf(' '),
      keys.KeycodeOf('c'),      keys.KeycodeOf('.'), keys.KeycodeOf(0xFFC5 /* F8 */),
      keys.KeycodeOf(0xFFC6 /* F9 */)};
  {
    StandInLocker locker;
    ASSERT_TRUE(locker.Grabbed()) << "the stand-in locker could not take the keyboard";
    Type("ab c.");
    PressKeys({"F8", "F9"});
    ASSERT_TRUE(WaitUntil([&] { return locker.Presses().size() >= typed.size(); }))
        << "the typed keys did not all reach the locker";

    // A reading request handed over to the running copy: handled after the hook library's
    // messages for the keys above, so once it is heard those have been handled too.
    EXPECT_EQ(Start({"/SN:", "/S:U", "/I:C", "/L:1", "marca"}, "marker").WaitForExit(kPatience), 0);
    ExpectHeard("marca", beforeLock);
    EXPECT_EQ(locker.Presses(), typed) << "keys other than the user's reached the locker";
  }

  const std::size_t afterLock = Heard();
  Type("x");
  ExpectHeard("X", afterLock);
}

}  // namespace
}  // namespace ressona::e2e
