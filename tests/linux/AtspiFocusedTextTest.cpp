// What only the real accessibility bus shows of AtspiFocusedText: a terminal's role, the
// bound on a question to an application that has stopped, and a desktop without the bus.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/QtEventLoop.h"
#include "atspi/AtspiFocusedText.h"
#include "linux/AtspiTestEditor.h"
#include "linux/AtspiTestSession.h"
#include "support/ChildProcess.h"
#include "support/TestApplication.h"

namespace ressona::linux_ground {
namespace {

using Role = FocusedText::Role;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kFocusLimit(20);
// What a question may take beyond the allowance on a busy machine: the calls' own work.
constexpr std::chrono::milliseconds kSlack(150);
constexpr std::chrono::milliseconds kBound(FocusedText::kAnswerLimitMs);

std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

class AtspiFocusedTextTest : public testing::Test {
 protected:
  void SetUp() override { test::EnsureApplication(); }
  bool RunUntilRole(FocusedText& focused, Role role) {
    return test::RunLoopUntil(loop_, [&] { return focused.FocusedRole() == role; }, kFocusLimit);
  }
  // An editor still busy starting may let a question go unanswered within the bound; what it
  // holds is what it answers once it answers.
  template <typename Answer>
  std::optional<Answer> RunUntilAnswered(const std::function<std::optional<Answer>()>& ask) {
    std::optional<Answer> answer;
    test::RunLoopUntil(loop_, [&] { return (answer = ask()).has_value(); }, kFocusLimit);
    return answer;
  }

  QtEventLoop loop_;
};

std::string IsEnabledOnTheSessionBus() {
  return test::RunTool({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                        "string:org.a11y.Status", "string:IsEnabled"})
      .output;
}

// Qt and Firefox show their objects only once org.a11y.Status says so.
TEST_F(AtspiFocusedTextTest, TurnsTheDesktopsAccessibilityOnAtStart) {
  ASSERT_TRUE(test::AtspiTestSession::Start());
  // The launcher's own start value depends on the desktop's settings.
  ASSERT_EQ(test::RunTool({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                           "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:false"})
                .exitCode,
            0);
  ASSERT_NE(IsEnabledOnTheSessionBus().find("boolean false"), std::string::npos);
  AtspiFocusedText focused;
  EXPECT_TRUE(test::RunLoopUntil(
      loop_, [] { return IsEnabledOnTheSessionBus().find("boolean true") != std::string::npos; },
      kFocusLimit));
}

TEST_F(AtspiFocusedTextTest, AVteTerminalIsATerminal) {
  ASSERT_TRUE(test::AtspiTestSession::Start());
  const std::filesystem::path home = test::AtspiTestSession::Folder() / "terminal-home";
  std::filesystem::create_directories(home);
  AtspiFocusedText focused;
  // A runtime folder of its own: lxterminal hands a start to a running one through a socket
  // there.
  test::ChildProcess terminal({"lxterminal", "-e", "sleep 600"},
                              {{"HOME", home.string()},
                               {"XDG_CONFIG_HOME", (home / "config").string()},
                               {"XDG_RUNTIME_DIR", home.string()},
                               {"GSETTINGS_BACKEND", "memory"},
                               {"NO_AT_BRIDGE", ""}},
                              "/dev/null", "/dev/null");
  // Without a window manager a new window gets the keyboard only when given it.
  ASSERT_EQ(test::RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--class",
                           "lxterminal", "windowfocus", "--sync"})
                .exitCode,
            0);
  EXPECT_TRUE(RunUntilRole(focused, Role::Terminal))
      << "the role stayed " << static_cast<int>(focused.FocusedRole());
}

// Qt shows its objects only once told (org.a11y.Status), and answers on the accessibility bus
// itself, with no direct connection.
TEST_F(AtspiFocusedTextTest, AQtEditorIsReadToo) {
  ASSERT_TRUE(test::AtspiTestSession::Start());
  const std::filesystem::path home = test::AtspiTestSession::Folder() / "featherpad-home";
  std::filesystem::create_directories(home);
  const std::filesystem::path document = home / "document.txt";
  std::ofstream(document, std::ios::binary) << "Avui plou.\nBona nit.";
  AtspiFocusedText focused;
  test::ChildProcess editor({"featherpad", document.string()},
                            {{"HOME", home.string()},
                             {"XDG_CONFIG_HOME", (home / "config").string()},
                             {"GSETTINGS_BACKEND", "memory"},
                             {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", ""},
                             {"NO_AT_BRIDGE", ""}},
                            "/dev/null", "/dev/null");
  ASSERT_EQ(test::RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--class",
                           "featherpad", "windowfocus", "--sync"})
                .exitCode,
            0);
  ASSERT_TRUE(RunUntilRole(focused, Role::Text))
      << "the role stayed " << static_cast<int>(focused.FocusedRole());
  EXPECT_EQ(RunUntilAnswered<std::string>([&] { return focused.Text(0, -1); }),
            "Avui plou.\nBona nit.");
  EXPECT_EQ(RunUntilAnswered<int>([&] { return focused.CharacterCount(); }), 20);
  EXPECT_EQ(RunUntilAnswered<std::string>([&] { return focused.DocumentText(); }),
            "Avui plou.\nBona nit.")
      << "the text box holds it all";
}

// Each question, asked of an editor that has stopped (SIGSTOP), within the bound and empty.
TEST_F(AtspiFocusedTextTest, AStoppedEditorCostsAQuestionAtMostTheBound) {
  ASSERT_TRUE(test::AtspiTestSession::Start());
  test::AtspiTestEditor editor("Bon dia a tothom.", 4, 7);
  ASSERT_TRUE(editor.WaitUntilShown());
  AtspiFocusedText focused;
  ASSERT_TRUE(RunUntilRole(focused, Role::Text));
  ASSERT_EQ(focused.Text(0, -1), "Bon dia a tothom.");

  editor.Process().Signal(SIGSTOP);
  const std::pair<const char*, std::function<bool()>> questions[] = {
      {"Text", [&] { return focused.Text(0, -1).has_value(); }},
      {"CharacterCount", [&] { return focused.CharacterCount().has_value(); }},
      {"Caret", [&] { return focused.Caret().has_value(); }},
      {"Selection", [&] { return focused.Selection().has_value(); }},
      {"MoveCaret", [&] { return focused.MoveCaret(2); }},
  };
  for (const auto& [name, ask] : questions) {
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(ask()) << name;
    EXPECT_LE(Since(start), kBound + kSlack) << name;
  }
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(focused.FocusedRole(), Role::Text);
  EXPECT_LE(Since(start), std::chrono::milliseconds(5));

  // Once it goes on, it answers again.
  editor.Process().Signal(SIGCONT);
  EXPECT_TRUE(test::RunLoopUntil(
      loop_, [&] { return focused.Text(0, -1) == "Bon dia a tothom."; }, kFocusLimit));
}

// Else the last editor's text would pass for the terminal's.
TEST_F(AtspiFocusedTextTest, AWindowWithoutAccessibilityTakingTheKeyboardLeavesNothingFocused) {
  ASSERT_TRUE(test::AtspiTestSession::Start());
  test::AtspiTestEditor editor("Bon dia.", 0, 0);
  ASSERT_TRUE(editor.WaitUntilShown());
  AtspiFocusedText focused;
  ASSERT_TRUE(RunUntilRole(focused, Role::Text));

  test::ChildProcess xterm({"xterm", "-title", "AtspiPlainTerminal"}, {}, "/dev/null",
                           "/dev/null");
  ASSERT_EQ(test::RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name",
                           "AtspiPlainTerminal", "windowfocus", "--sync"})
                .exitCode,
            0);
  EXPECT_TRUE(RunUntilRole(focused, Role::None))
      << "the role stayed " << static_cast<int>(focused.FocusedRole());
}

TEST_F(AtspiFocusedTextTest, WithoutAnAccessibilityBusNothingHasTheFocus) {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  unsetenv("AT_SPI_BUS_ADDRESS");
  const Clock::time_point start = Clock::now();
  AtspiFocusedText focused;
  EXPECT_EQ(focused.FocusedRole(), Role::None);
  EXPECT_EQ(focused.Text(0, -1), std::nullopt);
  EXPECT_EQ(focused.Caret(), std::nullopt);
  EXPECT_FALSE(focused.MoveCaret(0));
  EXPECT_LE(Since(start), kBound);
}

}  // namespace
}  // namespace ressona::linux_ground
