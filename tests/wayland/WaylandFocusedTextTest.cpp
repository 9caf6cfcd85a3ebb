// AtspiFocusedText reading editors that run as native Wayland clients of a headless compositor
// (run-under-compositor.sh), with no X display: what it reads, and the typing and the settled
// selection it tells when the user types and selects as that compositor lets a test do it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "WaylandUser.h"
#include "app/QtEventLoop.h"
#include "atspi/AtspiFocusedText.h"
#include "support/ChildProcess.h"
#include "support/RunLoopUntil.h"

namespace ressona::linux_ground {
namespace {

using Role = FocusedText::Role;
using Span = FocusedText::Span;

constexpr std::chrono::seconds kEditorLimit(40);
constexpr std::chrono::seconds kEventLimit(10);
const std::string kDocument = "Bon dia a tothom.";

class WaylandFocusedTextTest : public testing::TestWithParam<Editor> {
 protected:
  static void SetUpTestSuite() { EnsureCoreApplication(); }

  bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return test::RunLoopUntil(loop_, condition, limit);
  }

  QtEventLoop loop_;
};

TEST_P(WaylandFocusedTextTest, ReadsTheEditorAndTellsTheTypingAndTheSettledSelection) {
  ASSERT_EQ(std::getenv("DISPLAY"), nullptr) << "the test runs without X11";
  // Where no window takes the keyboard focus, nothing is the focused text.
  if (Compositor() == "weston")
    GTEST_SKIP() << "weston's headless backend has no seat: no window ever takes the keyboard "
                    "focus";
  if (Compositor() == "mutter")
    GTEST_SKIP() << "mutter 43 --headless never shows a client window as active: GTK and Qt "
                    "tell no focused object";
  const Editor& editor = GetParam();
  const std::filesystem::path home = Logs() / editor.name;
  std::filesystem::create_directories(home);
  const std::filesystem::path document = home / "document.txt";
  std::ofstream(document, std::ios::binary) << kDocument;

  AtspiFocusedText focused;
  std::string typed;
  std::vector<Span> settled;
  focused.Listen({[&](char c) { typed.push_back(c); }, [&](Span span) { settled.push_back(span); }});

  std::vector<std::string> argv = editor.argv;
  argv.push_back(document.string());
  test::ChildProcess process(argv, EditorEnvironment(home), home / "editor.log",
                             home / "editor.log");
  ASSERT_TRUE(RunUntil(
      [&] { return focused.FocusedRole() == Role::Text && focused.Text(0, -1) == kDocument; },
      kEditorLimit))
      << "role " << static_cast<int>(focused.FocusedRole()) << ", text \""
      << focused.Text(0, -1).value_or("(none)") << "\"";
  EXPECT_EQ(focused.CharacterCount(), static_cast<int>(kDocument.size()));

  // "Bon dia |a tothom.": an x typed there, then "a x" selected back from the caret.
  ASSERT_TRUE(focused.MoveCaret(8));
  ASSERT_TRUE(RunUntil([&] { return focused.Caret() == 8; }, kEventLimit));
  EXPECT_EQ(focused.Selection(), (Span{8, 8}));
  ASSERT_TRUE(Type("x"));
  EXPECT_TRUE(RunUntil([&] { return typed == "x"; }, kEventLimit)) << "typed \"" << typed << "\"";
  EXPECT_EQ(focused.Text(0, -1), "Bon dia xa tothom.");
  EXPECT_EQ(focused.Caret(), 9);

  ASSERT_TRUE(Select(6, 9));
  EXPECT_TRUE(RunUntil([&] { return !settled.empty(); }, kEventLimit));
  EXPECT_EQ(settled, (std::vector<Span>{{6, 9}}));
  EXPECT_EQ(focused.Selection(), (Span{6, 9}));
  EXPECT_EQ(typed, "x") << "a selection is no typing";

  std::cout << "[" << Compositor() << ", " << editor.toolkit << " " << editor.name
            << "] read \"" << kDocument << "\", typed \"" << typed << "\", settled";
  for (const Span& span : settled) std::cout << " {" << span.start << ", " << span.end << "}";
  std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Editors, WaylandFocusedTextTest,
    testing::ValuesIn(Editors()),
    [](const testing::TestParamInfo<Editor>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona::linux_ground
