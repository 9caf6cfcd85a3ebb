// On a Wayland desktop the hook sees only XWayland applications' keys and no program can type
// into a native one: every trigger reads the focused text, whatever the preference says. The
// hot keys come over the session bus (ressonactl), the typing from the characters the focused
// text tells typed, the reading at the button's release from a selection that settles. The
// same is heard as on X11, and no key is typed.
#include <string>
#include <tuple>
#include <vector>

#include "TriggersFixture.h"
#include "common/VirtualKeys.h"
#include "platform/sim/SimBusName.h"

namespace ressona {
namespace {

using Role = FocusedText::Role;

enum Option { F7, F8, F9, F10, Copied, Letters, Word, Sentence, MouseRelease };

struct TriggerCase {
  const char* name;
  Option option;
  const char* document;                   // before the user acts
  std::size_t selectFrom, selectLength;   // the caret at the selection's end
  std::uintptr_t code;                    // what the hook reports on X11
  const char* busAction;                  // a hot key: its name for ressonactl
  char typed;                             // a key that types: its character
  std::vector<std::string> heard;
};

enum class Desk { X11Default, X11Preference, Wayland };

const char* NameOf(Desk desk) {
  switch (desk) {
    case Desk::X11Default:
      return "OnX11";
    case Desk::X11Preference:
      return "OnX11WithThePreference";
    case Desk::Wayland:
      return "OnWayland";
  }
  return "";
}

class TriggersOnEachDesktop : public TriggersFixture,
                              public ::testing::WithParamInterface<std::tuple<TriggerCase, Desk>> {
 protected:
  void SetUp() override {
    world.SetSomeApplicationsOutOfReach(std::get<1>(GetParam()) == Desk::Wayland);
    TriggersFixture::SetUp();
  }
};

TEST_P(TriggersOnEachDesktop, HearTheSameAndTypeNothingWhereTheFocusedTextIsRead) {
  const auto& [c, desk] = GetParam();
  SetOptions({AllOptions()[c.option]});
  program().preferences.readUntouched = desk == Desk::X11Preference;
  sim::SimFocusedText& focused = platform.focusedTextFake();
  focused.SetRole(Role::Text);
  editor().SetText(c.document);
  editor().Select(c.selectFrom, c.selectLength);
  world.SetClipboardText("copiat");
  world.RunUntilIdle();
  world.ClearKeyEvents();
  ForgetHeard();

  // What the user does: the hook reports it on X11, the bus or the focused text on Wayland.
  const bool wayland = desk == Desk::Wayland;
  if (c.busAction != nullptr && wayland) {
    EXPECT_EQ(sim::SimBusName::CallAction(world, c.busAction), std::string());
  } else if (c.typed != 0) {
    if (!wayland) world.PressKey(static_cast<std::uint8_t>(c.code));
    focused.UserInserts(std::string(1, c.typed));
  } else if (c.code == WM_LBUTTONUP) {
    focused.UserSelects(static_cast<int>(c.selectFrom),
                        static_cast<int>(c.selectFrom + c.selectLength));
    if (!wayland) world.ReleaseLeftButton();
  } else {
    world.PressKey(static_cast<std::uint8_t>(c.code));
  }
  world.RunFor(10000);

  EXPECT_EQ(Heard(), c.heard);
  if (desk == Desk::X11Default) {
    if (c.option != Letters) {
      EXPECT_NE(world.KeyEvents(), std::vector<std::string>{}) << "the keys make the capture";
    }
  } else {
    EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
    EXPECT_EQ(world.ClipboardText(), "copiat");
  }
}

const char* const kDocument = "Bon dia. Fa sol.";

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggersOnEachDesktop,
    ::testing::Combine(
        ::testing::Values(
            TriggerCase{"F7", F7, kDocument, 4, 3, VK_F7, "F7", 0, {"Bon dia. Fa sol. "}},
            TriggerCase{"F8", F8, kDocument, 4, 3, VK_F8, "F8", 0, {"dia "}},
            TriggerCase{"F10", F10, "Bon dia a tothom.", 0, 0, VK_F10, "F10", 0,
                        {"Bon  ", "dia  ", "a  ", "tothom. "}},
            TriggerCase{"MouseRelease", MouseRelease, kDocument, 9, 7, WM_LBUTTONUP, nullptr, 0,
                        {"Fa sol. "}},
            TriggerCase{"Letter", Letters, "Bon di", 6, 0, 'A', nullptr, 'a', {"A "}},
            TriggerCase{"WordAtTheSpace", Word, "Bon dia", 7, 0, VK_SPACE, nullptr, ' ',
                        {"dia  "}},
            TriggerCase{"SentenceAtTheFullStop", Sentence, "Bon dia. Fa sol", 15, 0,
                        VK_OEM_PERIOD, nullptr, '.', {" Fa sol. "}}),
        ::testing::Values(Desk::X11Default, Desk::X11Preference, Desk::Wayland)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

class WaylandTriggersTest : public TriggersFixture {
 protected:
  void SetUp() override {
    world.SetSomeApplicationsOutOfReach(true);
    TriggersFixture::SetUp();
    focused().SetRole(Role::Text);
  }

  sim::SimFocusedText& focused() { return platform.focusedTextFake(); }

  // The user types into an XWayland application: the hook reports the key as it goes down,
  // then the application inserts its character, which the focused text tells where it can.
  void TypeInXWaylandApplication(std::uint8_t code, char character) {
    world.PressKey(code);
    focused().UserInserts(std::string(1, character));
    world.RunFor(1000);
  }
};

// Said once at start-up: how the hot keys are reached, and whether the clipboard sees every
// copy (the compositor's own) or only those handed over to XWayland.
TEST(WaylandNotice, SaysHowTheHotKeysAreReachedAndWhatTheClipboardSees) {
  for (bool everyCopy : {true, false}) {
    SCOPED_TRACE(everyCopy ? "every copy" : "copies handed over");
    sim::SimWorld world;
    world.SetSomeApplicationsOutOfReach(true);
    sim::SimPlatform platform(world, "W");
    platform.clipboardFake().SetSeesEveryCopy(everyCopy);
    Ressona ressona(platform);
    ASSERT_TRUE(ressona.Start({"/I:C", "Bon dia"}));
    const std::vector<std::string>& notices = platform.shellFake().Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("ressonactl F7"), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find("XWayland") != std::string::npos, !everyCopy) << notices[0];
  }
}

// The characters the echo knows become the codes the hook reports for their keys, so the echo
// says what it says on X11: the letter in capitals, "ñ" for either case, "espai" for a blank
// while the word option is off, and nothing for any other character.
TEST_F(WaylandTriggersTest, EachCharacterTypedIsEchoedAsItsKeyIs) {
  const std::pair<char, std::vector<std::string>> cases[] = {
      {'a', {"A "}},       {'Z', {"Z "}}, {'7', {"7 "}},  {'\xF1', {"\xF1 "}},
      {'\xD1', {"\xF1 "}}, {' ', {"espai "}}, {'.', {}},  {',', {}},
      {'\xE7', {}},        {'\xE9', {}},
  };
  SetOptions({&Main().CheckBoxLletres});
  for (const auto& [character, heard] : cases) {
    SCOPED_TRACE(testing::Message() << "character 0x" << std::hex
                                    << int(static_cast<unsigned char>(character)));
    editor().SetText("");
    ForgetHeard();
    focused().UserInserts(std::string(1, character));
    world.RunFor(1000);
    EXPECT_EQ(Heard(), heard);
  }
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
}

// An XWayland application's key reaches the hook too: where the focused object tells the
// character typed, that is what is echoed, once; where it offers no text, the hook's key is;
// in a password field neither is.
TEST_F(WaylandTriggersTest, AKeyTypedInAnXWaylandApplicationIsEchoedOnce) {
  const std::pair<Role, std::vector<std::string>> cases[] = {
      {Role::Text, {"A "}}, {Role::None, {"A "}}, {Role::PasswordText, {}}};
  SetOptions({&Main().CheckBoxLletres});
  for (const auto& [role, heard] : cases) {
    SCOPED_TRACE(testing::Message() << "role " << static_cast<int>(role));
    focused().SetRole(role);
    editor().SetText("Bon");
    ForgetHeard();
    TypeInXWaylandApplication('A', 'a');
    EXPECT_EQ(Heard(), heard);
  }
}

// The word typed there and the selection made with the mouse are read once, from the focused
// text, though the hook reports the space and the button's release as well.
TEST_F(WaylandTriggersTest, AWordOrASelectionInAnXWaylandApplicationIsReadOnce) {
  SetOptions({&Main().CheckBoxEspai, &Main().CheckBoxLlegeixLoSeleccionatALaixecarElClic});
  editor().SetText("Bon dia");
  editor().SetCaret(7);
  TypeInXWaylandApplication(VK_SPACE, ' ');
  focused().UserSelects(0, 3);
  world.ReleaseLeftButton();
  world.RunFor(1000);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dia  ", "Bon "}));
  EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
}

// Where the focused object offers no text, or does not answer, nothing is read and no key is
// typed to copy it instead, NumLock included; the memo keeps its text.
TEST_F(WaylandTriggersTest, WithoutTextFromTheBusNothingIsReadAndNoKeyIsTyped) {
  SetOptions({&Main().CheckBoxF7, &Main().CheckBoxF8, &Main().CheckBoxF10,
              &Main().CheckBoxEspai, &Main().CheckBoxPunt,
              &Main().CheckBoxLlegeixLoSeleccionatALaixecarElClic});
  editor().SetText(kDocument);
  editor().Select(4, 3);
  world.SetNumLock(true);
  Main().MemoTextARessona.SetText("abans");
  struct Bus {
    const char* name;
    Role role;
    bool answering;
  };
  for (const Bus& bus : {Bus{"no object", Role::None, true}, Bus{"no text", Role::Other, true},
                         Bus{"no answer", Role::Text, false}}) {
    SCOPED_TRACE(bus.name);
    focused().SetRole(bus.role);
    focused().SetAnswering(bus.answering);
    ForgetHeard();
    world.ClearKeyEvents();
    for (const char* action : {"F7", "F8", "F10"})
      EXPECT_EQ(sim::SimBusName::CallAction(world, action), std::string()) << action;
    // An XWayland application's space, full stop and button release, told by the hook alone.
    for (std::uint8_t key : {VK_SPACE, VK_OEM_PERIOD}) world.PressKey(key);
    world.ReleaseLeftButton();
    world.RunFor(5000);
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_EQ(world.KeyEvents(), std::vector<std::string>{});
    EXPECT_EQ(Main().MemoTextARessona.Text(), "abans");
  }
  EXPECT_TRUE(world.NumLock());
}

}  // namespace
}  // namespace ressona
