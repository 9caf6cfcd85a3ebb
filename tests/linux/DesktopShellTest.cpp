// Opening documents and web addresses, the standard error box and notices, on the test's X
// display.
#include "support/TestApplication.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DesktopShell.h"
#include "app/QtEventLoop.h"
#include "support/TemporaryFolder.h"

namespace ressona::linux_ground {
namespace {

TEST(DesktopShellErrorBox, ShowsTheTextUnderTheProgramsTitleUntilEnter) {
  test::EnsureApplication();
  QtEventLoop loop;
  DesktopShell shell;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool modal = false;
  // Runs inside the box's own modal loop.
  loop.Post([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no modal message box";
      QApplication::closeAllWindows();
      return;
    }
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    modal = box->isModal();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(box, &enter);
  });

  shell.ShowErrorBox("No s'ha pogut llegir el fitxer \xABprova\xBB");
  EXPECT_EQ(title, "Ressona");
  EXPECT_EQ(text, QString::fromUtf8("No s'ha pogut llegir el fitxer «prova»"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_TRUE(modal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter dismissed it";
}

TEST(DesktopShellNotice, ShowsTheTextUnderTheProgramsTitleAndReturnsAtOnce) {
  test::EnsureApplication();
  DesktopShell shell;
  // A box that waited for the user would run this inside its own loop; it closes the box so
  // the test goes on and fails.
  bool showing = true, waitedForTheUser = false;
  QObject thisTest;
  QTimer::singleShot(0, &thisTest, [&] {
    if (!showing) return;
    waitedForTheUser = true;
    QApplication::closeAllWindows();
  });
  shell.ShowNotice("Nom\xE9s les aplicacions X11 \xABs'escolten\xBB");
  showing = false;
  EXPECT_FALSE(waitedForTheUser);

  QPointer<QMessageBox> box;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible()) box = found;
  }
  ASSERT_TRUE(box);
  EXPECT_EQ(box->windowTitle(), "Ressona");
  EXPECT_EQ(box->text(), QString::fromUtf8("Només les aplicacions X11 «s'escolten»"));
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(box, &enter);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull()) << "closing it deletes it";
}

// Open hands the address to the desktop's opener, xdg-open; a stand-in for it on PATH
// writes down what it was given.
class DesktopShellOpen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::EnsureApplication();
    folder_ = new test::TemporaryFolder("ressona-open");
    std::filesystem::path opener = *folder_ / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.url\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Qt looks for the opener once, at the first Open of the process.
    setenv("PATH", (folder_->Path().string() + ":" + getenv("PATH")).c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  // What the opener was given, once it has run.
  static std::string Opened() {
    std::filesystem::path url = *folder_ / "xdg-open.url";
    EXPECT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(url); },
                                std::chrono::seconds(10)))
        << "the opener never ran";
    std::stringstream text;
    text << std::ifstream(url).rdbuf();
    std::filesystem::remove(url);
    return text.str();
  }

  static test::TemporaryFolder* folder_;
  DesktopShell shell_;
};

test::TemporaryFolder* DesktopShellOpen::folder_ = nullptr;

TEST_F(DesktopShellOpen, WebAddressesGoToTheBrowserAsTyped) {
  struct Case {
    std::string target;
    std::string opened;
  };
  const Case cases[] = {
      {"https://www.example.org/ressona", "https://www.example.org/ressona"},
      {"www.example.org", "http://www.example.org"},
      {"mailto:ressona@example.org", "mailto:ressona@example.org"},
  };
  for (const Case& c : cases) {
    shell_.Open(c.target);
    EXPECT_EQ(Opened(), c.opened) << c.target;
  }
}

TEST_F(DesktopShellOpen, ExistingFileOpensAsALocalFile) {
  std::filesystem::path file = *folder_ / "llegeix-me.txt";
  std::ofstream(file) << "text";
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_->Path());
  shell_.Open("llegeix-me.txt");
  std::filesystem::current_path(previous);
  EXPECT_EQ(Opened(), "file://" + file.string());
}

}  // namespace
}  // namespace ressona::linux_ground
