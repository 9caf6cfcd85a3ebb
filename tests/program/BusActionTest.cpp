// The running copy's name on the session bus: an action asked for there (ressonactl F8) runs
// as its hot key would, under the same boxes and the same privacy, whatever key the user gave
// it; a name it does not know runs nothing.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TriggersFixture.h"
#include "common/VirtualKeys.h"
#include "platform/sim/SimBusName.h"

namespace ressona {
namespace {

constexpr const char* kDocument = "Do re mi. Fa sol.";

// What a hot key or a call set in motion.
struct Outcome {
  std::vector<std::string> keys;
  std::vector<std::string> heard;
  std::string memo;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "keys:";
  for (const std::string& key : o.keys) *out << " [" << key << "]";
  *out << " heard:";
  for (const std::string& text : o.heard) *out << " [" << text << "]";
  *out << " memo: [" << o.memo << "]";
}

class BusActionTest : public TriggersFixture {
 protected:
  // ressonactl NAME: the copy's answer (empty when it took the action), then everything the
  // action set in motion runs to its end.
  std::optional<std::string> Call(const std::string& name) {
    std::optional<std::string> answer = sim::SimBusName::CallAction(world, name);
    world.RunUntilIdle();
    return answer;
  }

  // The editor with "re" selected, "copiat" on the clipboard, the memo empty, nothing read.
  Outcome Observe(const std::function<void()>& act) {
    Press(VK_F11);
    editor().SetText(kDocument);
    editor().Select(3, 2);
    world.SetClipboardText("copiat");
    Main().MemoTextARessona.SetText("");
    world.RunUntilIdle();
    world.ClearKeyEvents();
    ForgetHeard();
    act();
    return {world.KeyEvents(), Heard(), Main().MemoTextARessona.Text()};
  }

  void StartReading() {
    Main().MemoTextARessona.SetText("Una frase prou llarga per sentir-la parar.");
    Main().ButtonRessonaClick();
    world.RunFor(50);
    ASSERT_TRUE(platform.voice().Speaking());
  }
};

TEST_F(BusActionTest, EachNameDoesWhatItsHotKeyDoes) {
  const std::pair<const char*, std::uint8_t> kNames[] = {
      {"F7", VK_F7}, {"F8", VK_F8}, {"F9", VK_F9}, {"F10", VK_F10}};
  for (bool boxesOn : {true, false}) {
    SetOptions(boxesOn ? std::initializer_list<ui::CheckBox*>{&Main().CheckBoxF7,
                                                              &Main().CheckBoxF8,
                                                              &Main().CheckBoxF9,
                                                              &Main().CheckBoxF10}
                       : std::initializer_list<ui::CheckBox*>{});
    for (const auto& entry : kNames) {
      const char* name = entry.first;
      const std::uint8_t key = entry.second;
      const Outcome byKey = Observe([&] { Press(key); });
      EXPECT_EQ(byKey.heard.empty(), !boxesOn) << name;
      EXPECT_EQ(Observe([&] { EXPECT_EQ(Call(name), std::string()); }), byKey)
          << name << (boxesOn ? " with its box on" : " with its box off");
    }
  }
}

TEST_F(BusActionTest, F9ReadsTheClipboardIntoTheMemo) {
  const Outcome outcome = Observe([&] { EXPECT_EQ(Call("F9"), std::string()); });
  EXPECT_EQ(outcome.memo, "copiat");
  EXPECT_EQ(outcome.heard, std::vector<std::string>{"copiat "});
  EXPECT_TRUE(outcome.keys.empty());
}

TEST_F(BusActionTest, F11StopsTheReadingAndPauseHoldsIt) {
  StartReading();
  EXPECT_EQ(Call("pause"), std::string());
  EXPECT_TRUE(program().Reading.Paused());
  EXPECT_EQ(Call("pause"), std::string());
  EXPECT_FALSE(program().Reading.Paused());

  EXPECT_EQ(Call("F11"), std::string());
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_TRUE(Main().StopRequested);
  EXPECT_TRUE(world.KeyEvents().empty());
}

TEST_F(BusActionTest, AnUnknownNameIsRefusedNamingTheKnownOnesAndRunsNothing) {
  for (const std::string& name :
       std::vector<std::string>{"F12", "f8", "", " F8", "F8 ", "Stop", std::string(5000, 'F')}) {
    const Outcome outcome = Observe([&] {
      const std::optional<std::string> answer = Call(name);
      ASSERT_TRUE(answer.has_value());
      EXPECT_NE(answer->find("F7, F8, F9, F10, F11, pause"), std::string::npos) << *answer;
    });
    EXPECT_EQ(outcome, Outcome{}) << "\"" << name.substr(0, 10) << "\"";
  }
}

TEST_F(BusActionTest, WhileTheKeyboardIsPrivateOnlyStoppingActs) {
  world.keyboard().SetPrivate(true);
  for (const char* name : {"F7", "F8", "F9", "F10", "pause"})
    EXPECT_EQ(Observe([&] { EXPECT_EQ(Call(name), std::string()); }), Outcome{}) << name;

  StartReading();
  Call("F11");
  EXPECT_FALSE(platform.voice().Speaking());
}

// The user gave reading the clipboard F6: the key F9 no longer reads it, ressonactl F9 does.
class RemappedBusActionTest : public BusActionTest {
 protected:
  void SetUp() override {
    SetIni(settings::kOwnFile, "PREFERENCIES", "TECLA PORTAPAPERS", "F6");
    BusActionTest::SetUp();
  }
};

TEST_F(RemappedBusActionTest, TheNameFollowsTheActionNotTheKey) {
  EXPECT_EQ(Observe([&] { Press(VK_F9); }).heard, std::vector<std::string>{});
  EXPECT_EQ(Observe([&] { Call("F9"); }).heard, std::vector<std::string>{"copiat "});
}

}  // namespace
}  // namespace ressona
