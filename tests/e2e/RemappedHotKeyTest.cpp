// F8's reading given to Ctrl+Alt+R in Ressona.ini: the combination reads the selection in a
// real editor, and F8 is an ordinary key again that nobody takes from the editor.
#include <X11/keysym.h>

#include <thread>

#include "EditorReading.h"
#include "support/XConnection.h"

namespace ressona::e2e {
namespace {

class RemappedHotKeyTest : public EditorReading {};

TEST_F(RemappedHotKeyTest, CtrlAltRReadsTheSelectionAndF8IsLeftToTheEditor) {
  StartReading({{"PREFERENCIES", "TECLA SELECCIONAT", "Ctrl+Alt+R"}});
  PressKeys(std::vector<std::string>(9, "shift+Right"));

  // Held as a user holds a combination, for longer than the program takes to see it.
  test::XConnection keyboard;
  const xcb_keycode_t keys[] = {keyboard.KeycodeOf(XK_Control_L), keyboard.KeycodeOf(XK_Alt_L),
                                keyboard.KeycodeOf(XK_r)};
  std::size_t before = Heard();
  for (xcb_keycode_t key : keys) keyboard.FakeKey(key, true);
  keyboard.Sync();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) keyboard.FakeKey(*it, false);
  keyboard.Sync();
  const double reference = ReferenceSeconds("Avui plou", Wav("reference"));
  EXPECT_NEAR(SpokenAfter(before), reference, 0.1 * reference);

  before = Heard();
  PressKeys({"F8"});
  EXPECT_EQ(SpokenAfter(before, std::chrono::seconds(2)), 0) << "F8 read something";
  // Nobody holds F8: a grab of it under any modifiers is granted.
  xcb_connection_t* x = keyboard.Xcb();
  xcb_generic_error_t* error = xcb_request_check(
      x, xcb_grab_key_checked(x, 0, keyboard.Root(), XCB_MOD_MASK_ANY, keyboard.KeycodeOf(XK_F8),
                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  EXPECT_EQ(error, nullptr) << "F8 is still taken from the editor";
  std::free(error);
  xcb_ungrab_key(x, keyboard.KeycodeOf(XK_F8), keyboard.Root(), XCB_MOD_MASK_ANY);
  keyboard.Sync();
}

}  // namespace
}  // namespace ressona::e2e
