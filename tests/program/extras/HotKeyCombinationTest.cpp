// Hot keys the user gave other keys in Ressona.ini: which key acts, under which modifiers
// held, what is taken from the focused application and what the captions name.
#include <string>
#include <vector>

#include "TriggersFixture.h"
#include "common/VirtualKeys.h"

namespace ressona {
namespace {

// The user's own modifier keys, as Windows names either hand's key.
constexpr std::uint8_t kLeftShift = 0xA0, kRightShift = 0xA1, kLeftCtrl = 0xA2, kRightCtrl = 0xA3, kLeftAlt = 0xA4,
                       kRightAlt = 0xA5;
constexpr std::uint8_t kF6 = 0x75, kF12 = 0x7B;

struct Setting {
  const char* section;
  const char* key;
  const char* value;
};

constexpr Setting kSelectionOnCtrlAltR{"PREFERENCIES", "TECLA SELECCIONAT", "Ctrl+Alt+R"};

// Ressona.ini holds `settings` when the program starts.
class HotKeyCombinationFixture : public TriggersFixture {
 protected:
  void StartWith(const std::vector<Setting>& settings) {
    for (const Setting& s : settings) SetIni(settings::kOwnFile, s.section, s.key, s.value);
    TriggersFixture::SetUp();
  }

  // The user holds `held`, presses `code`, and lets go of what was held 50 ms later;
  // everything it sets in motion runs to its end.
  void PressWith(const std::vector<std::uint8_t>& held, std::uint8_t code) {
    for (std::uint8_t key : held) world.keyboard().Event(key, false);
    world.ClearKeyEvents();
    world.After(50, [this, held] {
      for (std::uint8_t key : held) world.keyboard().Event(key, true);
    });
    world.PressKey(code);
    world.RunUntilIdle();
  }
};

struct ComboCase {
  const char* name;
  std::vector<Setting> settings;
  std::vector<std::uint8_t> held;
  std::uint8_t code;
  // The user's releases of what was held show where the program's keys came.
  std::vector<std::string> keys;
  std::vector<std::string> heard;
};

class HotKeyCombinations : public HotKeyCombinationFixture,
                           public ::testing::WithParamInterface<ComboCase> {
 protected:
  void SetUp() override { StartWith(GetParam().settings); }
};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST_P(HotKeyCombinations, ActOnlyOnTheirOwnKey) {
  const ComboCase& c = GetParam();
  Main().CheckBoxLletres.SetChecked(true);
  editor().SetText("Bon dia. Fa sol.");
  editor().Select(4, 3);
  ForgetHeard();

  PressWith(c.held, c.code);
  EXPECT_EQ(world.KeyEvents(), c.keys);
  EXPECT_EQ(Heard(), c.heard);
}

const std::vector<std::string> kCtrlAltUp{"VK 0xA2 up", "VK 0xA4 up"};

INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyCombinations,
    ::testing::Values(
        // Its keys wait until the user has let go: Alt held would turn the copy into Ctrl+Alt+Insert.
        ComboCase{"RemappedCombinationActsOnceItsModifiersAreLetGo", {kSelectionOnCtrlAltR},
                  {kLeftCtrl, kLeftAlt}, 'R',
                  Then(kCtrlAltUp, InjectedKeys({"copy", "ctrl end"})), {"dia "}},
        ComboCase{"EitherHandsModifiersCount", {kSelectionOnCtrlAltR}, {kRightCtrl, kRightAlt},
                  'R', Then({"VK 0xA3 up", "VK 0xA5 up"}, InjectedKeys({"copy", "ctrl end"})),
                  {"dia "}},
        ComboCase{"TheOldKeyDoesNothing", {kSelectionOnCtrlAltR}, {}, VK_F8, {}, {}},
        ComboCase{"FewerModifiersMakeAnOrdinaryLetter", {kSelectionOnCtrlAltR}, {kLeftCtrl}, 'R',
                  {"VK 0xA2 up"}, {"R "}},
        ComboCase{"MoreModifiersMakeAnOrdinaryLetter", {kSelectionOnCtrlAltR},
                  {kLeftCtrl, kLeftAlt, kLeftShift}, 'R',
                  {"VK 0xA2 up", "VK 0xA4 up", "VK 0xA0 up"}, {"R "}},
        ComboCase{"ItsBoxStillGatesIt",
                  {kSelectionOnCtrlAltR, {"LlibreriaRessona", "F8", "NO"}},
                  {kLeftCtrl, kLeftAlt}, 'R', kCtrlAltUp, {}},
        // A key without modifiers acts at once, whatever is held, as the F-keys always did.
        ComboCase{"APlainKeyActsWithModifiersHeld", {}, {kLeftCtrl}, VK_F8,
                  Then(InjectedKeys({"copy", "ctrl end"}), {"VK 0xA2 up"}), {"dia "}},
        ComboCase{"RemappedToAnotherPlainKey", {{"PREFERENCIES", "TECLA LLEGEIX TOT", "F6"}}, {},
                  kF6, InjectedKeys({"select document", "copy", "ctrl end"}),
                  {"Bon dia. Fa sol. "}},
        ComboCase{"TheOldPlainKeyDoesNothing", {{"PREFERENCIES", "TECLA LLEGEIX TOT", "F6"}},
                  {}, VK_F7, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GrabCase {
  const char* name;
  std::vector<Setting> settings;
  std::vector<KeyCombination> taken;
};

class TakenCombinations : public HotKeyCombinationFixture,
                          public ::testing::WithParamInterface<GrabCase> {
 protected:
  void SetUp() override { StartWith(GetParam().settings); }
};

TEST_P(TakenCombinations, AreTheActiveHotKeys) {
  EXPECT_EQ(platform.keyGrabFake().TakenCombinations(), GetParam().taken);
}

constexpr KeyCombination kF7Plain{VK_F7, 0}, kF8Plain{VK_F8, 0}, kF9Plain{VK_F9, 0},
    kF10Plain{VK_F10, 0}, kF11Plain{VK_F11, 0};

INSTANTIATE_TEST_SUITE_P(
    Settings, TakenCombinations,
    ::testing::Values(
        GrabCase{"TheDesignedKeys", {}, {kF7Plain, kF8Plain, kF9Plain, kF10Plain, kF11Plain}},
        GrabCase{"ACombinationUnderItsModifiers", {kSelectionOnCtrlAltR},
                 {kF7Plain, {'R', MOD_CONTROL | MOD_ALT}, kF9Plain, kF10Plain, kF11Plain}},
        GrabCase{"APauseKeyOfItsOwn", {{"PREFERENCIES", "TECLA PAUSA", "Ctrl+F12"}},
                 {kF7Plain, kF8Plain, kF9Plain, kF10Plain, kF11Plain, {kF12, MOD_CONTROL}}},
        GrabCase{"NotWhileItsBoxIsOff",
                 {kSelectionOnCtrlAltR, {"LlibreriaRessona", "F8", "NO"}},
                 {kF7Plain, kF9Plain, kF10Plain, kF11Plain}},
        // Shift+F11 is held already by F11 under any modifiers.
        GrabCase{"APauseKeyCoveredByTheStopKey", {{"PREFERENCIES", "TECLA PAUSA", "Shift+F11"}},
                 {kF7Plain, kF8Plain, kF9Plain, kF10Plain, kF11Plain}}),
    [](const auto& info) { return std::string(info.param.name); });

class HotKeyCombinationTest : public HotKeyCombinationFixture {
 protected:
  void SetUp() override {}
};

class PauseKeyTest : public HotKeyCombinationFixture {
 protected:
  // Only the moment of the key: the speech must not run to its end.
  void Tap(const std::vector<std::uint8_t>& held, std::uint8_t code) {
    for (std::uint8_t key : held) world.keyboard().Event(key, false);
    world.PressKey(code);
    world.RunFor(10);
    for (std::uint8_t key : held) world.keyboard().Event(key, true);
  }
  void StartReading() {
    Main().MemoTextARessona.SetText("Una frase prou llarga per sentir-la parar.");
    Main().ButtonRessonaClick();
    world.RunFor(50);
  }
};

// With nothing saved, the pause has no key: F11 stops whatever modifiers are held.
TEST_F(PauseKeyTest, WithoutPreferencesShiftF11Stops) {
  StartWith({});
  StartReading();
  Tap({kLeftShift}, VK_F11);
  EXPECT_FALSE(platform.voice().Paused());
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_TRUE(Main().StopRequested);
}

TEST_F(PauseKeyTest, AKeyOfItsOwnPausesAndResumesWhereF11Stops) {
  StartWith({{"PREFERENCIES", "TECLA PAUSA", "Shift+F11"}});
  StartReading();

  Tap({kLeftShift}, VK_F11);
  EXPECT_TRUE(platform.voice().Paused());
  EXPECT_TRUE(platform.voice().Speaking()) << "held, not stopped";
  EXPECT_FALSE(Main().StopRequested);
  world.RunFor(1000);
  EXPECT_TRUE(Main().ButtonParar.Enabled()) << "paused speech has not ended";

  Tap({kRightShift}, VK_F11);
  EXPECT_FALSE(platform.voice().Paused());
  EXPECT_TRUE(platform.voice().Speaking());

  Tap({}, VK_F11);
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_TRUE(Main().StopRequested);
}

TEST_F(HotKeyCombinationTest, TheCaptionsNameTheKeysThatAct) {
  StartWith({kSelectionOnCtrlAltR, {"PREFERENCIES", "TECLA PARAR", "Ctrl+F12"}});
  EXPECT_EQ(Main().CheckBoxF7.Caption(), "F7 llegeix tot");
  EXPECT_EQ(Main().CheckBoxF8.Caption(), "Ctrl+Alt+R llegeix lo seleccionat");
  EXPECT_EQ(Main().LabelPararLectura.Caption(), "Ctrl+F12 parar la lectura");
  Main().MenuCastellanoClick();
  EXPECT_EQ(Main().CheckBoxF7.Caption(), "F7 Leer todo");
  EXPECT_EQ(Main().CheckBoxF8.Caption(), "Ctrl+Alt+R Leer lo seleccionado");
  EXPECT_EQ(Main().LabelPararLectura.Caption(), "Ctrl+F12 Parar la lectura");
}

}  // namespace
}  // namespace ressona
