// The preferences in Ressona.ini, through the real INI code, and hot keys as text.
#include <functional>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "core/HotKeyRules.h"
#include "core/HotKeyText.h"
#include "core/Preferences.h"
#include "ui/KeyText.h"

namespace ressona {
namespace {

constexpr std::uint8_t kEnye = 0xC0, kMinus = 0xBD, kNum5 = 0x65, kPause = 0x13, kF2 = 0x71;

class PreferencesTest : public ProgramFixture {
 protected:
  Profile& profile() { return platform.profile(); }
  std::string Pref(const std::string& key) { return Ini("Ressona.ini", "PREFERENCIES", key); }
};

// Every field, compared one by one so a failure names it.
void ExpectSame(const Preferences& actual, const Preferences& expected) {
  EXPECT_EQ(actual.interrupt, expected.interrupt);
  EXPECT_EQ(actual.keepClipboard, expected.keepClipboard);
  EXPECT_EQ(actual.followReading, expected.followReading);
  EXPECT_EQ(actual.trayIcon, expected.trayIcon);
  for (std::size_t i = 0; i < expected.hotKeys.size(); ++i)
    EXPECT_EQ(actual.hotKeys[i], expected.hotKeys[i]) << "hot key " << i;
  EXPECT_EQ(actual.voices, expected.voices);
}

Preferences Changed() {
  Preferences p;
  p.interrupt = p.keepClipboard = p.followReading = p.trayIcon = true;
  p.hotKeys = {{{'R', MOD_CONTROL | MOD_ALT},
                {kF2, MOD_SHIFT},
                {VK_F9, 0},
                {kNum5, MOD_ALT},
                {kEnye, MOD_CONTROL},
                {kPause, MOD_CONTROL | MOD_SHIFT}}};
  p.voices = {{"UPCTV - Catal\xE0 - Home", {2, -1, 80}},
              {"SAPI 5 - eSpeak (Catal\xE0)", {-10, 10, 0}},
              {"SAPI 4 - VERBIO Femenino-Espa\xF1ol", {0, 0, 100}}};
  return p;
}

TEST_F(PreferencesTest, EveryFieldSurvivesTheFileAsWritten) {
  Preferences written = Changed();
  ASSERT_TRUE(SavePreferences(profile(), written));
  ExpectSame(ReadPreferences(profile()), written);
  EXPECT_EQ(Pref("INTERROMP"), "S\xCD");
  EXPECT_EQ(Pref("TECLA LLEGEIX TOT"), "Ctrl+Alt+R");
  EXPECT_EQ(Pref("TECLA PAUSA"), "Ctrl+Shift+Pause");
  EXPECT_EQ(Ini("Ressona.ini", "PROPIETATS DE LES VEUS", "UPCTV - Catal\xE0 - Home"), "2 -1 80");
}

TEST_F(PreferencesTest, DefaultsWrittenReadBackAsDefaults) {
  ExpectSame(ReadPreferences(profile()), Preferences{});
  ASSERT_TRUE(SavePreferences(profile(), Preferences{}));
  EXPECT_EQ(Pref("INTERROMP"), "NO");
  EXPECT_EQ(Pref("TECLA PARAR"), "F11");
  EXPECT_EQ(Pref("TECLA PAUSA"), "");
  ExpectSame(ReadPreferences(profile()), Preferences{});
}

// A shorter list of voices saved over a longer one is read as it was saved.
TEST_F(PreferencesTest, FewerVoicesSavedOverMoreReadAsSaved) {
  ASSERT_TRUE(SavePreferences(profile(), Changed()));
  Preferences fewer;
  fewer.voices = {{"SAPI 5 - Anna", {1, 2, 3}}};
  ASSERT_TRUE(SavePreferences(profile(), fewer));
  EXPECT_EQ(ReadPreferences(profile()).voices, fewer.voices);
}

TEST_F(PreferencesTest, NamesThatCannotBeKeysAreLeftOut) {
  Preferences written;
  for (const char* name : {"a=b", "[Seccio]", ";comentari", " blanc", "blanc ", "\"entre\"",
                           "l\xEDnia\r\nnova", "SAPI 5 - Anna"})
    written.voices[name] = {3, 3, 30};
  ASSERT_TRUE(SavePreferences(profile(), written));
  EXPECT_EQ(ReadPreferences(profile()).voices,
            (std::map<std::string, VoiceProperties>{{"SAPI 5 - Anna", {3, 3, 30}}}));
  EXPECT_EQ(Ini("Ressona.ini", "PROPIETATS DE LES VEUS", "a"), "<missing>");
}

struct BadValue {
  const char* section;
  const char* key;
  std::string value;
  std::function<void(Preferences&)> expected;  // applied to the defaults
};

class PreferencesValueTest : public PreferencesTest,
                             public ::testing::WithParamInterface<BadValue> {};

// A switch counts only as exactly "SÍ" or "NO"; a hot key or a voice entry not understood
// is the default; a voice's numbers out of range go to the nearest end.
TEST_P(PreferencesValueTest, ReadsAsExpected) {
  SetIni("Ressona.ini", "PREFERENCIES", "VEU 1", "SAPI 5 - Anna");
  SetIni("Ressona.ini", GetParam().section, GetParam().key, GetParam().value);
  Preferences expected;
  GetParam().expected(expected);
  ExpectSame(ReadPreferences(profile()), expected);
}

auto Nothing = [](Preferences&) {};

INSTANTIATE_TEST_SUITE_P(
    Values, PreferencesValueTest,
    ::testing::Values(
        BadValue{"PREFERENCIES", "INTERROMP", "S\xCD", [](Preferences& p) { p.interrupt = true; }},
        BadValue{"PREFERENCIES", "ICONA", " S\xCD ", [](Preferences& p) { p.trayIcon = true; }},
        BadValue{"PREFERENCIES", "INTERROMP", "SI", Nothing},
        BadValue{"PREFERENCIES", "CONSERVA PORTAPAPERS", "s\xED", Nothing},
        BadValue{"PREFERENCIES", "SEGUEIX LA LECTURA", "1", Nothing},
        BadValue{"PREFERENCIES", "TECLA PARAR", "shift+ctrl+f12",
                 [](Preferences& p) { p.hotKeys[4] = {0x7B, MOD_CONTROL | MOD_SHIFT}; }},
        BadValue{"PREFERENCIES", "TECLA PARAR", "F25", Nothing},
        BadValue{"PREFERENCIES", "TECLA PAUSA", "Ctrl+", Nothing},
        BadValue{"PREFERENCIES", "TECLA LLEGEIX TOT", "Ctrl+Ctrl+F7", Nothing},
        BadValue{"PREFERENCIES", "TECLA SELECCIONAT", "", Nothing},
        // Keys the preferences dialog refuses: typing needs them, or another action has them.
        BadValue{"PREFERENCIES", "TECLA LLEGEIX TOT", "Space", Nothing},
        BadValue{"PREFERENCIES", "TECLA PAUSA", "Shift+A", Nothing},
        BadValue{"PREFERENCIES", "TECLA PORTAPAPERS", "F8", Nothing},
        BadValue{"PREFERENCIES", "TECLA PAUSA", "F11", Nothing},
        BadValue{"PREFERENCIES", "TECLA PAUSA", "Ctrl+Space",
                 [](Preferences& p) { p.hotKeys[5] = {VK_SPACE, MOD_CONTROL}; }},
        BadValue{"PROPIETATS DE LES VEUS", "SAPI 5 - Anna", "2 -1 80",
                 [](Preferences& p) { p.voices["SAPI 5 - Anna"] = {2, -1, 80}; }},
        BadValue{"PROPIETATS DE LES VEUS", "SAPI 5 - Anna", "99 -99 300",
                 [](Preferences& p) { p.voices["SAPI 5 - Anna"] = {10, -10, 100}; }},
        BadValue{"PROPIETATS DE LES VEUS", "SAPI 5 - Anna", "2 -1", Nothing},
        BadValue{"PROPIETATS DE LES VEUS", "SAPI 5 - Anna", "2 -1 80 5", Nothing},
        BadValue{"PROPIETATS DE LES VEUS", "SAPI 5 - Anna", "a b c", Nothing},
        BadValue{"PROPIETATS DE LES VEUS", "Una altra veu", "2 -1 80", Nothing}));

// Of two actions given one key, the one whose key is not its default gives it up, the later
// one when neither has its default; the keys are only checked once all are read, so keys
// swapped between actions stay.
TEST_F(PreferencesTest, ActionsSharingAKeyInTheFileKeepItOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> file;
    HotKeys expected;
  };
  const std::vector<Case> cases{
      {"both changed", {{"TECLA LLEGEIX TOT", "Ctrl+R"}, {"TECLA PAUSA", "Ctrl+R"}},
       {{{'R', MOD_CONTROL}, {VK_F8, 0}, {VK_F9, 0}, {VK_F10, 0}, {VK_F11, 0}, {0, 0}}}},
      {"the earlier one changed", {{"TECLA LLEGEIX TOT", "F10"}},
       {{{VK_F7, 0}, {VK_F8, 0}, {VK_F9, 0}, {VK_F10, 0}, {VK_F11, 0}, {0, 0}}}},
      {"swapped", {{"TECLA LLEGEIX TOT", "F8"}, {"TECLA SELECCIONAT", "F7"}},
       {{{VK_F8, 0}, {VK_F7, 0}, {VK_F9, 0}, {VK_F10, 0}, {VK_F11, 0}, {0, 0}}}},
      {"one key three times, and a default the first gave up",
       {{"TECLA LLEGEIX TOT", "F12"}, {"TECLA SELECCIONAT", "F12"}, {"TECLA PARAR", "F12"},
        {"TECLA PAUSA", "F7"}},
       {{{0x7B, 0}, {VK_F8, 0}, {VK_F9, 0}, {VK_F10, 0}, {VK_F11, 0}, {VK_F7, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SavePreferences(profile(), Preferences{}));
    for (const auto& [key, value] : c.file) SetIni("Ressona.ini", "PREFERENCIES", key, value);
    const HotKeys read = ReadPreferences(profile()).hotKeys;
    for (std::size_t i = 0; i < read.size(); ++i)
      EXPECT_EQ(read[i], c.expected[i]) << "hot key " << i;
  }
}

TEST(HotKeyTextTest, EveryNamedKeyWithEveryModifierReadsBack) {
  int named = 0;
  for (int key = 1; key <= 0xFF; ++key) {
    if (ui::KeyName(static_cast<std::uint8_t>(key)).empty()) continue;
    ++named;
    for (std::uint8_t modifiers = 0; modifiers <= (MOD_ALT | MOD_CONTROL | MOD_SHIFT); ++modifiers) {
      HotKey hotKey{static_cast<std::uint8_t>(key), modifiers};
      EXPECT_EQ(ParseHotKeyText(HotKeyText(hotKey), {}), hotKey) << HotKeyText(hotKey);
    }
  }
  // Letters, digits, F1 to F24 and the keypad's digits at least.
  EXPECT_GE(named, 26 + 10 + 24 + 10);
}

TEST(HotKeyTextTest, TextsReadAsTheKeysTheyName) {
  struct Case {
    const char* text;
    HotKey expected;
  } cases[] = {
      {"Ctrl+Alt+Shift+F7", {VK_F7, MOD_CONTROL | MOD_ALT | MOD_SHIFT}},
      {"shift+ctrl+f7", {VK_F7, MOD_CONTROL | MOD_SHIFT}},
      {" Alt + r ", {'R', MOD_ALT}},
      {"Ctrl+-", {kMinus, MOD_CONTROL}},
      {"Ctrl+\xF1", {kEnye, MOD_CONTROL}},
      {"Space", {VK_SPACE, 0}},
      {"Num5", {kNum5, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHotKeyText(c.text, {}), c.expected) << c.text;
  EXPECT_EQ(HotKeyText({VK_F7, MOD_SHIFT | MOD_ALT | MOD_CONTROL}), "Ctrl+Alt+Shift+F7");
  EXPECT_EQ(HotKeyText({kEnye, MOD_CONTROL}), "Ctrl+\xD1");
  EXPECT_EQ(HotKeyText({}), "");
}

TEST(HotKeyTextTest, TextsNotUnderstoodGiveTheFallback) {
  const HotKey fallback{VK_F11, MOD_SHIFT};
  for (const char* text : {"", "Ctrl", "Ctrl+", "F25", "F0", "Ctrl+Ctrl+A", "Hyper+A", "A+B",
                           "A+Ctrl", "Ctrl++", "AB"})
    EXPECT_EQ(ParseHotKeyText(text, fallback), fallback) << text;
}

}  // namespace
}  // namespace ressona
