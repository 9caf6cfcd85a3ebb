// The main window's places that the end-to-end tests and the benchmark click, held to the
// program's own form.
#include "support/MainWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "shell/Ressona.h"
#include "shell/UnitRessona.h"

namespace ressona::test {
namespace {

TEST(MainWindowTest, PlacesAndCaptionAreThoseOfTheProgramsForm) {
  sim::SimWorld world;
  sim::SimPlatform platform{world, "A"};
  Ressona ressona(platform);
  ASSERT_TRUE(ressona.Start({}));
  TFormPrincipal& form = *ressona.program().FormPrincipal;

  EXPECT_EQ(form.ClientWidth(), kMainClientWidth);
  EXPECT_EQ(form.ClientHeight(), kMainClientHeight);
  EXPECT_EQ(form.Caption(), kMainCaption);
  EXPECT_TRUE(std::string(kMainCaption).starts_with(kMainCaptionStart));

  const struct {
    const ui::Control& control;
    Place place;
  } cases[] = {
      {form.MemoTextARessona, kMemoTextARessona},
      {form.ButtonRessona, kButtonRessona},
      {form.ButtonParar, kButtonParar},
      {form.ButtonSintetitzador, kButtonSintetitzador},
      {form.ButtonSortir, kButtonSortir},
      {form.CheckBoxLletres, kCheckBoxLletres},
  };
  for (const auto& [control, place] : cases) {
    SCOPED_TRACE(control.Name());
    const ui::Rect bounds = control.Bounds();
    EXPECT_EQ(bounds.left, place.left);
    EXPECT_EQ(bounds.top, place.top);
    EXPECT_EQ(bounds.width, place.width);
    EXPECT_EQ(bounds.height, place.height);
  }
}

}  // namespace
}  // namespace ressona::test
