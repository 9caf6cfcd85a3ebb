// A start that finds no window of the running copy (none on its display, or no display at all)
// hands its request over the session bus to the copy that owns the program's name there; the
// request is stored first, as every start stores it.
#include <string>
#include <vector>

#include "ProgramFixture.h"

namespace ressona {
namespace {

class BusHandOverTest : public ProgramFixture {
 protected:
  sim::SimPlatform second{world, "B"};

  // The running copy, up and owning the name, with a window the second start cannot find by
  // its caption (as on a display of its own).
  void StartHiddenCopy() {
    ASSERT_TRUE(Start({"Primer"}));
    Main().SetCaption("Ressona");
    world.journal().Clear();
  }

  int StartSecond(const std::vector<std::string>& args) {
    Ressona another(second);
    EXPECT_FALSE(another.Start(args));
    return another.ExitCode();
  }
};

TEST_F(BusHandOverTest, ASecondStartWithNoWindowToFindHandsOverTheBus) {
  StartHiddenCopy();
  const WindowHandle main = Main().Handle();
  ASSERT_TRUE(world.IsMinimized(main));

  EXPECT_EQ(StartSecond({"Una", "altra"}), 0);

  EXPECT_EQ(Main().MemoTextARessona.Text(), "Una altra");
  EXPECT_FALSE(world.IsMinimized(main));
  EXPECT_EQ(world.Foreground(), main);
  EXPECT_EQ(world.StartLockHolder(), "");
  for (const std::string& line : world.journal().EntriesOf("B")) {
    EXPECT_EQ(line.rfind("form ", 0), std::string::npos) << "the second start creates no window";
    EXPECT_EQ(line.rfind("desktop SendMessage", 0), std::string::npos) << line;
  }
}

TEST_F(BusHandOverTest, WithSwitchSnTheRunningCopyStaysWhereItIs) {
  StartHiddenCopy();
  EXPECT_EQ(StartSecond({"/SN:", "Calla"}), 0);
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Calla");
  EXPECT_TRUE(world.IsMinimized(Main().Handle()));
}

TEST_F(BusHandOverTest, WithoutADisplayTheRequestGoesOverTheBus) {
  StartHiddenCopy();
  EXPECT_EQ(HandOverWithoutDesktop(second.profile(), second.startLock(), second.busName(),
                                   {"Sense", "pantalla"}, {}),
            0);
  EXPECT_EQ(Ini("vezurevedadazu.ini", "LLEGEIX", "RESSONA"), "Sense pantalla");
  EXPECT_EQ(Main().MemoTextARessona.Text(), "Sense pantalla");
  EXPECT_EQ(world.StartLockHolder(), "");
}

TEST_F(BusHandOverTest, WithoutADisplayOrACopyNothingIsStored) {
  EXPECT_EQ(HandOverWithoutDesktop(second.profile(), second.startLock(), second.busName(),
                                   {"Hola"}, {}),
            kNoCopyWithoutDesktop);
  EXPECT_FALSE(IniExists("vezurevedadazu.ini"));
}

TEST_F(BusHandOverTest, AClosedCopyNoLongerOwnsTheName) {
  StartHiddenCopy();
  Main().ButtonSortir.UserClick();
  ressona->Finish();
  EXPECT_FALSE(second.busName().CopyRunning());
}

}  // namespace
}  // namespace ressona
