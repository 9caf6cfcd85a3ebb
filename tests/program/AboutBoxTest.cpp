#include "ProgramFixture.h"
#include "common/Maker.h"
#include "shell/Unitabout.h"

namespace ressona {
namespace {

class AboutBoxTest : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  TAboutBox& Box() { return *program().AboutBox; }
  // The pictures of the cycle that are shown, by name.
  std::vector<std::string> ShownPictures() {
    std::vector<std::string> shown;
    for (ui::Image* image : {&Box().Image1, &Box().ImageInteligencia, &Box().ImageDedicatoria,
                             &Box().Image2})
      if (image->Visible()) shown.push_back(image->Name());
    return shown;
  }
  // Opens the box from the main window; the user presses OK after `ms`.
  void OpenFor(std::uint32_t ms) {
    world.After(ms, [&] { Box().OKButton.UserClick(); });
    Main().ButtonAbout.UserClick();
  }
};

TEST_F(AboutBoxTest, OpensWithItsFullHeightAndOkButtonAndStopsItsTimersWhenClosed) {
  OpenFor(10);
  EXPECT_EQ(Box().ClientHeight(), 385);
  EXPECT_TRUE(Box().OKButton.Visible());
  EXPECT_FALSE(Box().Visible());
  EXPECT_FALSE(Box().Timer1.Enabled());
  EXPECT_FALSE(Box().Timer2.Enabled());
}

TEST_F(AboutBoxTest, PictureCycleGoesOnWhereItStoodAtTheNextOpening) {
  Box().Timer1.SetEnabled(false);
  Box().Timer2.SetEnabled(false);
  ASSERT_EQ(ShownPictures(), (std::vector<std::string>{"Image2"}));
  OpenFor(3600);  // one tick of the cycle
  EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"Image1"}));
  OpenFor(7100);  // two more
  EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"ImageDedicatoria"}));
  Box().ImageDedicatoria.UserClick();
  EXPECT_EQ(ShownPictures(), (std::vector<std::string>{"Image2"}));
}

TEST_F(AboutBoxTest, ExactlyOneIconIsShownAfterEveryTick) {
  for (int tick = 0; tick < 3; ++tick) {
    Box().Timer2Timer();
    EXPECT_NE(Box().ImageOrella.Visible(), Box().ImageOrdinador.Visible());
  }
}

TEST_F(AboutBoxTest, ClicksRevealAndHideTheExtras) {
  Box().Version.UserClick();
  EXPECT_FALSE(Box().Panel1.Visible());
  EXPECT_FALSE(Box().Panel2.Visible());
  EXPECT_TRUE(Box().Image3.Visible());
  Box().Image3.UserClick();
  EXPECT_TRUE(Box().Panel1.Visible());
  EXPECT_TRUE(Box().Panel2.Visible());
  EXPECT_FALSE(Box().Image3.Visible());

  Box().Comments.UserClick();
  EXPECT_TRUE(Box().Panel1.Visible()) << "the motto does nothing";

  Box().Panel2.UserClick();
  EXPECT_TRUE(Box().Memo1.Visible());
  EXPECT_TRUE(Box().Memo1.ReadOnly());
  Box().UserClick();
  EXPECT_FALSE(Box().Memo1.Visible());
}

TEST_F(AboutBoxTest, NameAndAuthorOpenTheMakersWebAddress) {
  Box().ProductName.UserClick();
  Box().LabelAutor.UserClick();
  EXPECT_EQ(platform.shellFake().Opened(),
            (std::vector<std::string>{kMakerWebAddress, kMakerWebAddress}));
}

}  // namespace
}  // namespace ressona
