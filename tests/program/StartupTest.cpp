#include "JournalOrder.h"
#include "ProgramFixture.h"
#include "common/Maker.h"
#include "shell/Unitabout.h"

namespace ressona {
namespace {

using StartupTest = ProgramFixture;

std::string H(WindowHandle window) { return std::to_string(window); }

TEST_F(StartupTest, FirstStartRunsEveryStepInOrder) {
  platform.voice().AddVoice(u"Veu de prova");
  ASSERT_TRUE(Start({"Bon", "dia"}));

  const std::string main = H(Main().Handle());
  EXPECT_TRUE(InOrder(world.journal().Entries(), {
      "profile write vezurevedadazu.ini [LLEGEIX] RESSONA=Bon dia ",
      "profile read Ressona.ini [LlibreriaRessona] Llengua",
      "profile read Ressona.ini [LlibreriaRessona] RESSONA LLETRES",
      "profile read Ressona.ini [LlibreriaRessona] F10",
      "profile write Ressona.ini [LlibreriaRessona] HANDLE FINESTRA=" + main,
      "hook SetHookKeyBoard",
      "hook SetHookMouse",
      "clipboard SetViewer " + main,
      "form show AboutBox",
      "form repaint AboutBox",
      "voice connect",
      "library load UPCTV.DLL -> 0",
      "form hide AboutBox",
      "form show FormPrincipal",
      "application minimize",
      "profile read Ressona.ini [SINTETITZADOR] Sintetitzador",
      "profile read vezurevedadazu.ini [LLEGEIX] RESSONA",
  }));
  EXPECT_EQ(Main().Caption(), kIdentifyingCaption);
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Bon dia");
  EXPECT_TRUE(Main().ButtonParar.Enabled()) << "the start ends by pressing the read button";
  EXPECT_TRUE(Lines("loop enter").empty()) << "the loop is not running during start-up";
  TAboutBox& box = *program().AboutBox;
  EXPECT_EQ(box.ClientHeight(), 385) << "the splash was 25 pixels shorter and is back";
  EXPECT_TRUE(box.OKButton.Visible());
  EXPECT_FALSE(box.Visible());
}

TEST_F(StartupTest, SwitchSnKeepsTheWindowOnScreenAndLeavesTheRequest) {
  ASSERT_TRUE(Start({"/SN:", "Hola"}));
  EXPECT_TRUE(Lines("application minimize").empty());
  EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", "RESSONA"), "Hola")
      << "stored as \" Hola \" and read back trimmed";
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Hola");
}

struct SnCase {
  std::vector<std::string> args;
  std::string stored;  // RESSONA as written, before trimming
  bool switchSN;
};

class SwitchSnTest : public ProgramFixture, public ::testing::WithParamInterface<SnCase> {};

TEST_P(SwitchSnTest, FirstOccurrenceIsTakenAnywhere) {
  ASSERT_TRUE(Start(GetParam().args));
  EXPECT_EQ(program().SwitchSN, GetParam().switchSN);
  EXPECT_TRUE(InOrder(Lines("profile write vezurevedadazu.ini"),
                      {"profile write vezurevedadazu.ini [LLEGEIX] RESSONA=" + GetParam().stored}));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SwitchSnTest,
    ::testing::Values(SnCase{{}, "", false},
                      SnCase{{"abc/SN:def"}, "abcdef ", true},
                      SnCase{{"/SN:", "x", "/SN:"}, " x /SN: ", true},
                      SnCase{{"/sn:", "x"}, "/sn: x ", false},
                      SnCase{{"dues paraules", "i"}, "dues paraules i ", false}));

class SecondStartTest : public ProgramFixture {
 protected:
  sim::SimPlatform second{world, "B"};

  int StartSecond(const std::vector<std::string>& args) {
    Ressona another(second);
    EXPECT_FALSE(another.Start(args));
    return another.ExitCode();
  }
};

TEST_F(SecondStartTest, HandsItsRequestOverAndRestoresTheRunningCopy) {
  ASSERT_TRUE(Start());
  const WindowHandle main = Main().Handle();
  world.journal().Clear();

  EXPECT_EQ(StartSecond({"Una", "altra"}), 0);

  EXPECT_TRUE(InOrder(world.journal().EntriesOf("B"), {
      "profile write vezurevedadazu.ini [LLEGEIX] RESSONA=Una altra ",
      "desktop Restore " + H(main),
      "desktop SetForeground " + H(main),
      "desktop SendMessage " + H(main) + " 1024",
  }));
  EXPECT_TRUE(InOrder(world.journal().EntriesOf("A"),
                      {"profile read vezurevedadazu.ini [LLEGEIX] RESSONA"}));
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Una altra");
  EXPECT_FALSE(world.IsMinimized(main));
  EXPECT_EQ(world.Foreground(), main);
  for (const std::string& line : world.journal().EntriesOf("B"))
    EXPECT_EQ(line.rfind("form ", 0), std::string::npos) << "the second start creates no window";
}

TEST_F(SecondStartTest, WithSwitchSnTheRunningCopyIsLeftAlone) {
  ASSERT_TRUE(Start());
  const WindowHandle main = Main().Handle();
  ASSERT_TRUE(world.IsMinimized(main));

  EXPECT_EQ(StartSecond({"/SN:", "Calla"}), 0);

  EXPECT_TRUE(world.journal().Matching("desktop Restore").empty());
  EXPECT_TRUE(world.journal().Matching("desktop SetForeground").empty());
  EXPECT_TRUE(world.IsMinimized(main));
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Calla");
}

TEST_F(SecondStartTest, NoArgumentsStillSendsTheEmptyRequest) {
  ASSERT_TRUE(Start({"Primer"}));
  EXPECT_EQ(StartSecond({}), 0);
  EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", "RESSONA"), "");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "");
  EXPECT_FALSE(world.journal().Matching("desktop Restore").empty());
}

TEST_F(SecondStartTest, ACopyNotYetCaptionedIsNotFound) {
  // Another window that only bears the designed caption is not the running copy.
  world.AddWindow("Ressona - Projecte Tramuc 2006 ");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(world.journal().Matching("desktop SendMessage").empty());
}

TEST_F(StartupTest, ALookAlikeWindowDoesNotStopTheStart) {
  // Another application's window bearing the whole identifying caption takes no request.
  world.AddWindow(std::string("Editor - ") + kIdentifyingCaption);
  ASSERT_TRUE(Start({"Hola"}));
  EXPECT_TRUE(world.journal().Matching("desktop SendMessage").empty());
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Hola");
}

TEST_F(SecondStartTest, HandsOverPastALookAlikeWindowInFront) {
  ASSERT_TRUE(Start());
  const WindowHandle main = Main().Handle();
  const WindowHandle lookAlike = world.AddWindow(kIdentifyingCaption);
  ASSERT_EQ(world.Windows().front(), lookAlike);

  EXPECT_EQ(StartSecond({"Una", "altra"}), 0);

  EXPECT_TRUE(InOrder(world.journal().EntriesOf("B"), {
      "desktop Restore " + H(main),
      "desktop SetForeground " + H(main),
      "desktop SendMessage " + H(main) + " 1024",
  }));
  EXPECT_TRUE(world.journal().Matching("desktop SendMessage " + H(lookAlike)).empty());
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Una altra");
}

TEST_F(StartupTest, VoiceThatCannotBeConnectedEndsStartUpWithExitCodeOne) {
  platform.voice().SetConnectFails(true);
  SetIni("Ressona.ini", "LlibreriaRessona", "F7", "NO");

  EXPECT_EQ(RunRessona(platform, {"Hola"}), 1);

  ASSERT_EQ(platform.shellFake().ErrorBoxes().size(), 1u);
  EXPECT_EQ(platform.shellFake().ErrorBoxes()[0], "Class not registered");
  EXPECT_TRUE(Lines("loop enter").empty());
  EXPECT_TRUE(Lines("form show FormPrincipal").empty());
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "F8"), "<missing>")
      << "the close sequence, which saves the options, does not run";
  EXPECT_FALSE(Lines("hook UnHookKeyBoard").empty()) << "the hooks taken are given back";
  EXPECT_FALSE(Lines("clipboard ChangeChain").empty());
}

TEST_F(StartupTest, NormalRunEndsWithExitCodeZeroAndFreesTheLibrary) {
  sim::FakeUpctv::Install(world);
  ASSERT_TRUE(Start());
  world.After(1000, [&] { Main().ButtonSortir.UserClick(); });

  ressona->Run();
  ressona->Finish();

  EXPECT_EQ(ressona->ExitCode(), 0);

  EXPECT_FALSE(Lines("loop enter").empty());
  EXPECT_EQ(world.FreeCount("UPCTV.DLL"), 1);
  EXPECT_EQ(Ini("Ressona.ini", "LlibreriaRessona", "F7"), "S\xCD");
}

TEST_F(StartupTest, CloseReleasesChainAndHooksBeforeWritingTheOptions) {
  ASSERT_TRUE(Start());
  const std::string main = H(Main().Handle());
  world.journal().Clear();

  Main().ButtonSortir.UserClick();

  EXPECT_EQ(Lines(), (std::vector<std::string>{
      "clipboard ChangeChain " + main + " 0",
      "hook UnHookMouse",
      "hook UnHookKeyBoard",
      "profile write Ressona.ini [LlibreriaRessona] RESSONA LLETRES=NO",
      "profile write Ressona.ini [LlibreriaRessona] RESSONA PARAULES=NO",
      "profile write Ressona.ini [LlibreriaRessona] RESSONA FRASE=NO",
      "profile write Ressona.ini [LlibreriaRessona] RESSONA A LAIXECAR EL CLIC=NO",
      "profile write Ressona.ini [LlibreriaRessona] RESSONA DIRECTAMENT EL CONTINGUT DE LA "
      "CARPETA QUAN CANVIA=NO",
      "profile write Ressona.ini [LlibreriaRessona] F7=S\xC3\x8D",
      "profile write Ressona.ini [LlibreriaRessona] F8=S\xC3\x8D",
      "profile write Ressona.ini [LlibreriaRessona] F9=S\xC3\x8D",
      "profile write Ressona.ini [LlibreriaRessona] F10=S\xC3\x8D",
      "form hide FormPrincipal",
  }));
  EXPECT_TRUE(Main().Closed());
}

}  // namespace
}  // namespace ressona
