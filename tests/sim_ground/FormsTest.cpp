// Our forms' windows on the simulated desktop, and a modal dialog ended by the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeForm.h"
#include "platform/sim/SimFormWindow.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {
namespace {

TEST(Forms, AModalFormEndsWhenTheUserClicksItsButton) {
  SimWorld world(5000);
  SimPlatform a(world);
  ProbeForm dialog(a, "FormEscollir");
  ui::Button& ok = dialog.AddButton("BotoAcceptar", ui::mrOk);
  world.After(300, [&] {
    EXPECT_TRUE(a.formHost().IsModal(dialog));
    ok.UserClick();
  });

  EXPECT_EQ(dialog.ShowModal(), ui::mrOk);
  EXPECT_EQ(world.Now(), 5300u);
  EXPECT_FALSE(a.formHost().IsShown(dialog));
  EXPECT_EQ(world.journal().Entries(),
            (std::vector<std::string>{"form create FormEscollir", "form show modal FormEscollir",
                                      "loop enter", "loop leave", "form hide FormEscollir"}));
}

TEST(Forms, FormWindowsAreDesktopWindowsWithTheFormsLiveCaption) {
  SimWorld world;
  SimPlatform a(world);
  WindowHandle other = world.AddWindow("Document - Editor", "Editor");
  ProbeForm main(a, "FormPrincipal");
  main.SetCaption("Ressona");
  WindowHandle handle = main.Handle();
  WindowHandle newest = world.AddWindow("Calculator");

  EXPECT_EQ(a.desktop().TopLevelWindows(), (std::vector<WindowHandle>{newest, handle, other}));
  EXPECT_FALSE(world.IsVisible(handle));
  EXPECT_EQ(a.desktop().WindowClassName(handle), "TFormPrincipal");
  main.SetCaption("Ressona - llegint");
  EXPECT_EQ(a.desktop().WindowCaption(handle), "Ressona - llegint");
}

TEST(Forms, MinimisingTheApplicationPassesTheForegroundOnAndRestoreBringsItBack) {
  SimWorld world;
  SimPlatform a(world);
  SimPlatform b(world, "B");
  WindowHandle editor = world.AddWindow("Document - Editor");
  ProbeForm main(a, "FormPrincipal");
  ProbeForm hidden(a, "FormAbout");
  hidden.Handle();
  main.Show();
  EXPECT_EQ(world.Foreground(), main.Handle());

  a.forms().MinimizeApplication();
  EXPECT_TRUE(world.IsMinimized(main.Handle()));
  EXPECT_FALSE(world.IsMinimized(hidden.Handle()));
  EXPECT_EQ(world.Foreground(), editor);

  b.desktop().Restore(main.Handle());
  b.desktop().SetForeground(main.Handle());
  EXPECT_FALSE(world.IsMinimized(main.Handle()));
  EXPECT_EQ(a.desktop().ForegroundWindow(), main.Handle());
  const std::string h = std::to_string(main.Handle());
  EXPECT_EQ(world.journal().EntriesOf("A"),
            (std::vector<std::string>{"form create FormAbout", "form create FormPrincipal",
                                      "form show FormPrincipal", "application minimize"}));
  EXPECT_EQ(world.journal().EntriesOf("B"),
            (std::vector<std::string>{"desktop Restore " + h, "desktop SetForeground " + h}));
}

TEST(Forms, TheCloseBoxAndRepaintsReachTheForm) {
  SimWorld world;
  SimPlatform a(world);
  ProbeForm main(a, "FormPrincipal");
  bool closing = false;
  main.OnClose = [&] { closing = true; };
  main.Show();
  main.Repaint();
  main.Repaint();
  EXPECT_EQ(a.formHost().RepaintCount(main), 2);

  a.formHost().WindowOf(main)->UserClose();
  EXPECT_TRUE(closing);
  EXPECT_TRUE(main.Closed());
  EXPECT_FALSE(world.IsVisible(main.Handle()));
}

TEST(Forms, ADestroyedFormLeavesTheDesktop) {
  SimWorld world;
  SimPlatform a(world);
  WindowHandle handle;
  {
    ProbeForm about(a, "FormAbout");
    about.Show();
    handle = about.Handle();
    EXPECT_NE(a.formHost().Find("FormAbout"), nullptr);
  }
  EXPECT_FALSE(world.Exists(handle));
  EXPECT_EQ(a.formHost().Find("FormAbout"), nullptr);
  EXPECT_EQ(world.Foreground(), 0u);
  EXPECT_NE(world.AddWindow("Calculator"), handle);
}

}  // namespace
}  // namespace ressona::sim
