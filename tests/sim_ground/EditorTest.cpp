// The editor obeys the keys the program injects, and the keyboard records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyPresses.h"
#include "platform/sim/SimEditor.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

struct Key {
  std::vector<std::uint8_t> modifiers;
  std::uint8_t vk;
};

struct EditorCase {
  const char* name;
  const char* text;
  std::size_t selectFrom, selectLength;
  std::vector<Key> keys;
  std::size_t caret;
  const char* selection;
  SimEditor::Toolkit toolkit = SimEditor::Toolkit::Qt;
};

class EditorKeys : public ::testing::TestWithParam<EditorCase> {
 protected:
  SimWorld world;
  SimPlatform a{world};
};

TEST_P(EditorKeys, MoveTheCaretAndSelectionAsTheirToolkitDoes) {
  const EditorCase& c = GetParam();
  SimEditor& editor = world.editor();
  editor.SetToolkit(c.toolkit);
  editor.SetText(c.text);
  editor.Select(c.selectFrom, c.selectLength);
  for (const Key& key : c.keys) PressWith(a.input(), key.modifiers, key.vk);
  EXPECT_EQ(editor.Caret(), c.caret);
  EXPECT_EQ(editor.Selection(), c.selection);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        EditorCase{"CtrlShiftRightTakesTheBlanksAfterTheWord", "one two  three", 4, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, 9, "two  "},
        EditorCase{"CtrlShiftRightFromInsideAWord", "one two", 1, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, 4, "ne "},
        EditorCase{"CtrlShiftRightAtTheEndSelectsNothing", "one", 3, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, 3, ""},
        EditorCase{"CtrlShiftLeftBackToThePreviousWordStart", "one two  three", 9, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}}, 4, "two  "},
        EditorCase{"CtrlRightTwiceCrossesALineBreak", "one\r\ntwo three", 0, 0,
                   {{{VK_CONTROL}, VK_RIGHT}, {{VK_CONTROL}, VK_RIGHT}}, 9, ""},
        EditorCase{"CtrlLeftFromInsideAWordGoesToItsStart", "one two", 6, 0,
                   {{{VK_CONTROL}, VK_LEFT}}, 4, ""},
        EditorCase{"ShiftEndSelectsToTheEndOfTheLine", "one two\r\nthree", 4, 0,
                   {{{VK_SHIFT}, VK_END}}, 7, "two"},
        EditorCase{"ShiftHomeSelectsToTheStartOfTheLine", "one\r\ntwo three", 8, 0,
                   {{{VK_SHIFT}, VK_HOME}}, 5, "two"},
        EditorCase{"CtrlShiftHomeSelectsToTheStartOfTheText", "one\r\ntwo", 7, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_HOME}}, 0, "one\r\ntw"},
        EditorCase{"CtrlEndThenShiftLeftTwice", "one two", 0, 0,
                   {{{VK_CONTROL}, VK_END}, {{VK_SHIFT}, VK_LEFT}, {{VK_SHIFT}, VK_LEFT}}, 5, "wo"},
        EditorCase{"RightCollapsesASelectionToItsEnd", "one two", 4, 3, {{{}, VK_RIGHT}}, 7, ""},
        EditorCase{"ShiftRightAndLeftCrossALineBreakAtOnce", "a\r\nb", 1, 0,
                   {{{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_LEFT}}, 3,
                   "\r\n"},
        EditorCase{"LeftCollapsesASelectionToItsStart", "one two", 4, 3, {{{}, VK_LEFT}}, 4, ""},
        EditorCase{"PrintableKeysAreIgnored", "one", 1, 1, {{{}, 'A'}, {{VK_SHIFT}, 'B'}}, 2, "n"},
        EditorCase{"GtkCtrlRightStopsAtTheWordsEnd", "one two", 0, 0, {{{VK_CONTROL}, VK_RIGHT}},
                   3, "", SimEditor::Toolkit::Gtk},
        EditorCase{"GtkSourceViewMovesAWordBackFromTheCaret", "one two three", 3, 4,
                   {{{VK_CONTROL}, VK_LEFT}}, 4, "", SimEditor::Toolkit::Gtk},
        EditorCase{"GtkTextViewMovesAWordBackFromTheSelectionsStart", "one two three", 3, 4,
                   {{{VK_CONTROL}, VK_LEFT}}, 0, "", SimEditor::Toolkit::GtkTextView},
        EditorCase{"GtkTextViewMovesAWordOnFromTheSelectionsEnd", "one two three", 7, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}, {{VK_CONTROL}, VK_RIGHT}}, 13, "",
                   SimEditor::Toolkit::GtkTextView},
        EditorCase{"GtkTextViewExtendsASelectionFromTheCaret", "one two three", 3, 4,
                   {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, 13, " two three",
                   SimEditor::Toolkit::GtkTextView},
        EditorCase{"LibreOfficeRightMovesOnFromTheCaret", "one two", 7, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}, {{}, VK_RIGHT}}, 5, "",
                   SimEditor::Toolkit::LibreOffice},
        EditorCase{"LibreOfficeLeftMovesBackFromTheCaret", "one two", 0, 4, {{{}, VK_LEFT}}, 3, "",
                   SimEditor::Toolkit::LibreOffice},
        EditorCase{"ShiftRightShrinksASelectionMadeBackwards", "one two", 7, 0,
                   {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}, {{VK_SHIFT}, VK_RIGHT},
                    {{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_RIGHT}},
                   7, "", SimEditor::Toolkit::LibreOffice}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editor, ObeysKeysOnlyWhileItIsTheForegroundWindow) {
  SimWorld world;
  SimPlatform a(world);
  SimEditor& editor = world.editor();
  EXPECT_EQ(world.Foreground(), editor.Handle());
  editor.SetText("one two");
  world.SetForeground(world.AddWindow("Calculator"));
  PressWith(a.input(), {VK_SHIFT}, VK_END);
  EXPECT_EQ(editor.Selection(), "");

  world.SetForeground(editor.Handle());
  PressWith(a.input(), {VK_SHIFT}, VK_END);
  EXPECT_EQ(editor.Selection(), "one two");
}

TEST(Keyboard, RecordsEveryInjectedEventByName) {
  SimWorld world;
  SimPlatform a(world);
  PressWith(a.input(), {VK_CONTROL}, VK_INSERT);
  PressWith(a.input(), {VK_SHIFT}, VK_HOME);
  a.input().KeyEvent('A', 0x1E, 0);
  EXPECT_EQ(world.KeyEvents(),
            (std::vector<std::string>{"Ctrl down", "Insert down", "Insert up", "Ctrl up", "Shift down",
                                      "Home down", "Home up", "Shift up", "VK 0x41 down"}));
  EXPECT_EQ(a.input().GetKeyState('A') & 0x8000, 0x8000);
  EXPECT_EQ(a.input().GetKeyState(VK_CONTROL), 0);
}

TEST(Keyboard, NumLockTogglesOnEachKeyDown) {
  SimWorld world;
  SimPlatform a(world);
  world.SetNumLock(true);
  EXPECT_EQ(a.input().GetKeyState(VK_NUMLOCK) & 1, 1);
  PressWith(a.input(), {}, VK_NUMLOCK);
  EXPECT_EQ(a.input().GetKeyState(VK_NUMLOCK) & 1, 0);
  a.input().KeyEvent(VK_NUMLOCK, 0, 0);
  EXPECT_TRUE(world.NumLock());
}

TEST(Keyboard, MapsVirtualKeysToPcScanCodes) {
  SimWorld world;
  SimPlatform a(world);
  const std::pair<std::uint32_t, std::uint32_t> table[] = {
      {VK_CONTROL, 0x1D}, {VK_SHIFT, 0x2A}, {VK_INSERT, 0x52}, {VK_END, 0x4F},
      {VK_HOME, 0x47},    {VK_RIGHT, 0x4D}, {VK_LEFT, 0x4B},   {VK_NUMLOCK, 0x45},
      {'A', 0x1E},        {'Q', 0x10},      {'M', 0x32},       {'1', 0x02},
      {'0', 0x0B},        {VK_F9, 0x43},    {VK_F11, 0x57}};
  for (auto [vk, scan] : table) EXPECT_EQ(a.input().MapVirtualKey(vk, 0), scan) << "vk " << vk;
}

}  // namespace
}  // namespace ressona::sim
