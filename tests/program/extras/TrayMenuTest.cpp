// The tray icon: shown only when the preference is on, its menu in the interface's language,
// and each item doing what the window's own control or hot key does.
#include <functional>
#include <string>
#include <vector>

#include "extras/Extras.h"
#include "TriggersFixture.h"

namespace ressona {
namespace {

const std::vector<std::string> kCatalanItems = {
    "Llegeix la carpeta", "Para",  "Pausa o continua", "Repeteix la darrera lectura",
    "Mostra la finestra", "Surt"};
const std::vector<std::string> kCastilianItems = {
    "Leer el portapapeles", "Parar", "Pausa o contin\xFA" "a", "Repetir la \xFAltima lectura",
    "Mostrar la ventana",   "Salir"};

class TrayMenuTest : public TriggersFixture {
 protected:
  sim::SimTrayIcon& Tray() { return platform.trayFake(); }

  void SetTrayIcon(bool on) {
    program().preferences.trayIcon = on;
    program().extras->tray.Update();
  }

  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const TrayItem& item : Tray().Items()) {
      EXPECT_TRUE(item.enabled) << item.caption;
      EXPECT_FALSE(item.checked) << item.caption;
      captions.push_back(item.caption);
    }
    return captions;
  }

  // The user chooses the item and everything it sets in motion runs.
  void Choose(const std::string& caption) {
    ASSERT_TRUE(Tray().UserChoose(caption)) << caption;
    world.RunFor(10);
  }

  bool Speaking() { return Main().ButtonParar.Enabled(); }
};

TEST_F(TrayMenuTest, OffByDefaultShowsNoIcon) {
  EXPECT_FALSE(program().preferences.trayIcon);
  EXPECT_FALSE(Tray().Shown());
  EXPECT_TRUE(Lines("tray").empty());
  Main().MenuCastellanoClick();
  EXPECT_FALSE(Tray().Shown()) << "a change of language shows no icon either";
}

TEST_F(TrayMenuTest, OnShowsTheItemsInTheLanguageAndFollowsItsChanges) {
  SetTrayIcon(true);
  ASSERT_TRUE(Tray().Shown());
  EXPECT_EQ(Tray().ToolTip(), "Ressona");
  EXPECT_EQ(Captions(), kCatalanItems);

  Main().MenuCastellanoClick();
  EXPECT_TRUE(Tray().Shown());
  EXPECT_EQ(Captions(), kCastilianItems);
  Main().MenuCatalaClick();
  EXPECT_EQ(Captions(), kCatalanItems);

  SetTrayIcon(false);
  EXPECT_FALSE(Tray().Shown());
  EXPECT_FALSE(Tray().UserChoose("Surt")) << "a hidden icon offers nothing";
  Main().MenuCastellanoClick();
  EXPECT_FALSE(Tray().Shown());
  EXPECT_EQ(Lines("tray"), (std::vector<std::string>{"tray show Ressona", "tray show Ressona",
                                                     "tray show Ressona", "tray hide"}));
}

class TrayAtStartUpTest : public ProgramFixture {};

TEST_F(TrayAtStartUpTest, ShownAtStartUpWhenTheSettingSaysSo) {
  SetIni(settings::kOwnFile, "PREFERENCIES", "ICONA", settings::kYes);
  SetIni(settings::kOwnFile, settings::kSectionOptions, settings::kKeyLanguage,
         settings::kCastella);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(platform.trayFake().Shown());
  EXPECT_EQ(platform.trayFake().Items().front().caption, kCastilianItems.front());
}

TEST_F(TrayMenuTest, ReadTheClipboardWhateverF9Says) {
  SetTrayIcon(true);
  Main().CheckBoxF9.SetChecked(false);
  world.SetClipboardText("del porta-retalls");
  Choose("Llegeix la carpeta");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "del porta-retalls");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"del porta-retalls "}));
}

TEST_F(TrayMenuTest, StopPauseAndRepeatActOnTheReading) {
  SetTrayIcon(true);
  Main().MemoTextARessona.SetText("Una lectura prou llarga per aturar-la");
  Main().ButtonRessonaClick();
  ASSERT_TRUE(Speaking());

  Choose("Pausa o continua");
  EXPECT_TRUE(program().Reading.Paused());
  EXPECT_TRUE(platform.voice().Paused());
  Choose("Pausa o continua");
  EXPECT_FALSE(program().Reading.Paused());

  Choose("Para");
  EXPECT_FALSE(Speaking());
  EXPECT_EQ(platform.voice().SkipCount(), 1);

  Choose("Repeteix la darrera lectura");
  EXPECT_TRUE(Speaking());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Una lectura prou llarga per aturar-la ",
                                                "Una lectura prou llarga per aturar-la "}));
}

TEST_F(TrayMenuTest, ShowTheWindowFromTheItemOrAClickOnTheIcon) {
  SetTrayIcon(true);
  const std::vector<std::function<void()>> ways = {
      [&] { Choose("Mostra la finestra"); },
      [&] {
        ASSERT_TRUE(Tray().UserActivate());
        world.RunFor(10);
      }};
  for (const auto& show : ways) {
    Main().ButtonNoMolestarClick();
    ASSERT_TRUE(world.IsMinimized(Main().Handle()));
    show();
    EXPECT_FALSE(world.IsMinimized(Main().Handle()));
    EXPECT_EQ(world.Foreground(), Main().Handle());
  }
}

TEST_F(TrayMenuTest, QuitClosesTheMainWindowAsSortirDoes) {
  SetTrayIcon(true);
  Choose("Surt");
  EXPECT_TRUE(Main().Closed());
  EXPECT_FALSE(platform.hookFake().KeyboardHooked()) << "the close sequence ran";
  EXPECT_TRUE(platform.keyGrabFake().TakenCombinations().empty());
}

}  // namespace
}  // namespace ressona
