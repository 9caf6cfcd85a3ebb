// A terminal emulator in the foreground: the program types nothing into it (the capture keys
// would land on its command line as escape sequences), reads its selection from PRIMARY, and
// does everything that types nothing as it does in an editor. The sim's editor stands in for
// the terminal by taking a terminal's window class, or by the accessibility bus saying that a
// terminal has the focus.
#include <algorithm>

#include "TriggersFixture.h"
#include "common/VirtualKeys.h"
#include "triggers/Terminals.h"

namespace ressona {
namespace {

enum Option { F7, F8, F9, F10, Copied, Letters, Word, Sentence, MouseRelease };

constexpr const char* kDocument = "Bon dia. Fa sol.";
constexpr const char* kPrimary = "plou molt";

// What has the keyboard: the editor, a window of a terminal's class, or an object the
// accessibility bus calls a terminal in a window of no known class.
enum class Where { Editor, TerminalByClass, TerminalByRole };

const char* NameOf(Where where) {
  switch (where) {
    case Where::Editor:
      return "InEditor";
    case Where::TerminalByClass:
      return "InTerminal";
    case Where::TerminalByRole:
      return "InTerminalByItsRole";
  }
  return "";
}

class TerminalFixture : public TriggersFixture {
 protected:
  // The foreground window becomes a terminal, or stays the editor, holding `document` with
  // `length` characters selected from `from` (the caret at the selection's end).
  void Prepare(bool terminal, std::initializer_list<Option> options,
               const std::string& document = kDocument, std::size_t from = 4,
               std::size_t length = 3) {
    Prepare(terminal ? Where::TerminalByClass : Where::Editor, options, document, from, length);
  }
  void Prepare(Where where, std::initializer_list<Option> options,
               const std::string& document = kDocument, std::size_t from = 4,
               std::size_t length = 3) {
    for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
    for (Option option : options) AllOptions()[option]->SetChecked(true);
    world.SetClassName(editor().Handle(), where == Where::TerminalByClass ? "XTerm" : "");
    platform.focusedTextFake().SetRole(where == Where::TerminalByRole ? FocusedText::Role::Terminal
                                                                      : FocusedText::Role::Text);
    editor().SetText(document);
    editor().Select(from, length);
    world.SetClipboardText("copiat");
    world.SetPrimaryText(kPrimary);
    world.ClearKeyEvents();
    ForgetHeard();
  }
};

struct TriggerCase {
  const char* name;
  std::vector<Option> options;
  const char* document;
  std::size_t selectFrom, selectLength;
  std::uintptr_t code;
  std::vector<std::string> editorKeys;  // up to the copy
  std::vector<std::string> editorHeard;
  std::vector<std::string> terminalHeard;  // a terminal is never sent a key
};

class EveryTrigger : public TerminalFixture,
                     public ::testing::WithParamInterface<std::tuple<TriggerCase, Where>> {};

TEST_P(EveryTrigger, SendsNothingToATerminalAndReadsWhatNeedsNoKeys) {
  const auto& [c, where] = GetParam();
  const bool terminal = where != Where::Editor;
  Prepare(where, {}, c.document, c.selectFrom, c.selectLength);
  for (Option option : c.options) AllOptions()[option]->SetChecked(true);

  Press(c.code);
  const std::vector<std::string>& sent = world.KeyEvents();
  if (terminal || c.editorKeys.empty()) {
    EXPECT_EQ(sent, terminal ? std::vector<std::string>{} : c.editorKeys);
  } else {
    // How the caret is put back after the copy is the editor tests' business.
    const std::size_t shown = std::min(sent.size(), c.editorKeys.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + shown), c.editorKeys);
  }
  EXPECT_EQ(Heard(), terminal ? c.terminalHeard : c.editorHeard);
  if (terminal) {
    EXPECT_EQ(editor().Text(), c.document);
    EXPECT_EQ(editor().SelectionStart(), c.selectFrom);
    EXPECT_EQ(editor().SelectionLength(), c.selectLength);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EveryTrigger,
    ::testing::Combine(
        ::testing::Values(
            TriggerCase{"F7", {F7}, kDocument, 4, 3, VK_F7,
                        InjectedKeys({"select document", "copy"}),
                        {"Bon dia. Fa sol. "}, {}},
            TriggerCase{"F8", {F8}, kDocument, 4, 3, VK_F8, InjectedKeys({"copy"}),
                        {"dia "}, {"plou molt "}},
            TriggerCase{"F9", {F9}, kDocument, 4, 3, VK_F9, {}, {"copiat "}, {"copiat "}},
            TriggerCase{"F10", {F10}, kDocument, 0, 0, VK_F10,
                        InjectedKeys({"select next word", "copy"}), {"Bon  "}, {}},
            TriggerCase{"MouseRelease", {MouseRelease}, kDocument, 4, 3, WM_LBUTTONUP,
                        InjectedKeys({"copy"}), {"dia "}, {"plou molt "}},
            TriggerCase{"Letter", {Letters}, kDocument, 4, 3, 'A', {}, {"A "}, {"A "}},
            TriggerCase{"SpaceAlone", {Letters}, "Bon dia ", 8, 0, VK_SPACE, {}, {"espai "},
                        {"espai "}},
            TriggerCase{"SpaceWithTheWordOption", {Letters, Word}, "Bon dia ", 8, 0, VK_SPACE,
                        InjectedKeys({"select previous word", "copy"}), {"dia  "}, {}},
            TriggerCase{"FullStop", {Sentence}, kDocument, 16, 0, VK_OEM_PERIOD,
                        InjectedKeys({"select to start", "copy"}), {" Fa sol. "},
                        {}},
            TriggerCase{"HotKeysOff", {Letters}, kDocument, 4, 3, VK_F8, {}, {}, {}}),
        ::testing::Values(Where::Editor, Where::TerminalByClass, Where::TerminalByRole)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

class TerminalTest : public TerminalFixture {};

TEST_F(TerminalTest, ACopyMadeInATerminalIsReadWithItsOption) {
  Prepare(true, {Copied});
  world.SetClipboardText("ls -l");
  world.RunUntilIdle();
  EXPECT_EQ(Heard(), std::vector<std::string>{"ls -l "});
  EXPECT_TRUE(world.KeyEvents().empty());
}

TEST_F(TerminalTest, NothingSelectedReadsNothingAndKeepsTheMemo) {
  Prepare(true, {F8, MouseRelease});
  Main().MemoTextARessona.SetText("abans");
  world.SetPrimaryText("");
  for (std::uintptr_t code : {std::uintptr_t{VK_F8}, std::uintptr_t{WM_LBUTTONUP}}) {
    Press(code);
    EXPECT_EQ(Main().MemoTextARessona.Text(), "abans") << "code " << code;
  }
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(world.KeyEvents().empty());
}

// The terminal claims PRIMARY only once it has handled the release itself, which may come
// after the hook library's message: the selection just made is read, not the one before it.
TEST_F(TerminalTest, MouseReleaseReadsTheSelectionTheTerminalClaimsJustAfter) {
  Prepare(true, {MouseRelease});
  world.SetPrimaryText("la d'abans");
  world.After(50, [this] { world.SetPrimaryText("la nova"); });
  Press(WM_LBUTTONUP);
  EXPECT_EQ(Heard(), std::vector<std::string>{"la nova "});
}

// A word-by-word reading started in the editor ends when the user goes to a terminal, whether
// a word is being spoken then or the pause after it runs: no later key reaches the terminal.
TEST_F(TerminalTest, WordByWordEndsWhenATerminalTakesTheForeground) {
  struct Case {
    std::uint32_t at;  // ms after F10
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {100, InjectedKeys({"select next word", "copy"})},
      {600, InjectedKeys({"select next word", "copy", "next word step"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    Prepare(false, {F10});
    editor().SetText("Unaparaulamoltllarga curta");  // the first word is spoken for 220 ms
    world.PressKey(VK_F10);
    world.After(c.at, [this] { world.SetClassName(editor().Handle(), "XTerm"); });
    world.RunFor(3000);
    EXPECT_EQ(world.KeyEvents(), c.keys);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Unaparaulamoltllarga  "});
    EXPECT_FALSE(Main().TimerParaulaPerParaula.Enabled());
  }
}

TEST(TerminalClasses, CommonTerminalsAreKnownByTheirClassInAnyCase) {
  for (const char* terminal : {"XTerm", "UXTerm", "URxvt", "Gnome-terminal", "konsole",
                               "Xfce4-terminal", "Lxterminal", "Mate-terminal", "Tilix",
                               "Terminator", "kitty", "Alacritty", "org.wezfurlong.wezterm",
                               "foot"})
    EXPECT_TRUE(IsTerminalClass(terminal)) << terminal;
  for (const char* other : {"", "Mousepad", "FeatherPad", "xterm2", "XTer", "Firefox"})
    EXPECT_FALSE(IsTerminalClass(other)) << other;
}

}  // namespace
}  // namespace ressona
