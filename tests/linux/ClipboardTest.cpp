// The X11 clipboard against real owners and readers on the display: xclip in a child process,
// and a bare X connection of the test's own where a misbehaving owner is needed.
#include "TestApplication.h"
#include <QApplication>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr WindowHandle kViewer = 0x5EE1;
// "Bon dia, què tal?" as the program holds it (Windows-1252) and as X11 carries it (UTF-8).
const std::string kGreetingAnsi = "Bon dia, qu\xE8 tal?";
const std::string kGreetingUtf8 = "Bon dia, qu\xC3\xA8 tal?";

// xclip run in a child process with the given arguments; the text, if any, goes to its stdin
// and its stdout is kept.
class Xclip {
 public:
  explicit Xclip(std::vector<std::string> args, const std::string& input = "") {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      // xclip tells of each request it serves; nobody reads that.
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv{const_cast<char*>("xclip")};
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execvp("xclip", argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE() << "write";
    close(in[1]);
    out_ = out[0];
  }
  ~Xclip() {
    if (pid_ > 0) Stop();
    close(out_);
  }
  // Ends the child, as a user closing the owning application would.
  void Stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool Exited() {
    if (pid_ < 0) return true;
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  }
  // Everything the child wrote; after it exited.
  std::string Output() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// Puts text on the clipboard from another process, which serves it until stopped.
std::unique_ptr<Xclip> OutsideOwner(const std::string& utf8) {
  return std::make_unique<Xclip>(std::vector<std::string>{"-selection", "clipboard", "-quiet"},
                                 utf8);
}

xcb_window_t Owner(XcbConnection& x) {
  auto reply = Await(x.get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x.get(), x.Atom("CLIPBOARD")));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

class ClipboardTest : public ::testing::Test {
 protected:
  ClipboardTest() {
    EnsureApplication();
    loop_ = std::make_unique<QtEventLoop>();
    clipboard_ = std::make_unique<X11Clipboard>(ours_, *loop_);
    ours_.Register(kViewer, [this](const Message& message) {
      if (message.msg == WM_DRAWCLIPBOARD) seen_.push_back(clipboard_->GetText());
      return 0;
    });
  }

  // Until the outside owner serves its text.
  void WaitUntilServed(Xclip& owner, const std::string& ansi) {
    while (clipboard_->GetText() != ansi) ASSERT_FALSE(owner.Exited()) << "xclip gave up";
  }

  void WaitForNotifications(std::size_t count) {
    loop_->RunUntil([&] { return seen_.size() >= count; });
  }

  // Reading the clipboard asks the server a question; its answer comes after every event
  // the server sent before it, and the reading hands those to the loop. Running the loop
  // then delivers every notification there is.
  void DeliverPending() {
    clipboard_->GetText();
    loop_->ProcessMessages();
  }

  WindowMessages ours_;
  std::unique_ptr<QtEventLoop> loop_;
  std::unique_ptr<X11Clipboard> clipboard_;
  std::vector<std::string> seen_;  // the clipboard's text at each WM_DRAWCLIPBOARD
};

TEST_F(ClipboardTest, JoiningNotifiesAtOnceAndChangesArriveThroughTheLoop) {
  auto owner = OutsideOwner("primer");
  WaitUntilServed(*owner, "primer");

  EXPECT_EQ(clipboard_->SetViewer(kViewer), 0u);
  ASSERT_EQ(seen_, std::vector<std::string>{"primer"});

  auto next = OutsideOwner(kGreetingUtf8);
  WaitForNotifications(2);
  EXPECT_EQ(seen_.back(), kGreetingAnsi);
}

TEST_F(ClipboardTest, ReadsOutsideTextAsWindows1252) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"accents", kGreetingUtf8, kGreetingAnsi},
      {"euro sign, a Windows-1252-only byte", "5 \xE2\x82\xAC", "5 \x80"},
      {"no Windows-1252 form", "\xE2\x86\x92 fi", "? fi"},
      // Longer than one X request: the owner sends it in INCR pieces.
      {"incremental transfer", std::string(3 << 20, 'a') + "\xC3\xA0",
       std::string(3 << 20, 'a') + "\xE0"},
  };
  clipboard_->SetViewer(kViewer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t before = seen_.size();
    auto owner = OutsideOwner(c.utf8);
    WaitForNotifications(before + 1);
    EXPECT_EQ(clipboard_->GetText(), c.ansi);
  }
}

TEST_F(ClipboardTest, ServesItsTextToOtherApplications) {
  struct Case {
    const char* target;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF8_STRING", kGreetingUtf8},
      {"STRING", "Bon dia, qu\xE8 tal?"},  // Latin-1
  };
  clipboard_->SetText(kGreetingAnsi);
  EXPECT_EQ(clipboard_->GetText(), kGreetingAnsi);
  // A timer wakes the loop now and then so that it notices the reader's exit.
  TimerId wake = loop_->StartTimer(10, [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Xclip reader({"-selection", "clipboard", "-o", "-target", c.target});
    loop_->RunUntil([&] { return reader.Exited(); });
    EXPECT_EQ(reader.Output(), c.expected);
  }
  loop_->StopTimer(wake);
}

TEST_F(ClipboardTest, AnOwnerLeavingIsNotAChange) {
  XcbConnection other;
  clipboard_->SetViewer(kViewer);

  auto owner = OutsideOwner("se'n va");
  WaitForNotifications(2);
  owner->Stop();
  while (Owner(other) != XCB_WINDOW_NONE) {
  }
  DeliverPending();
  EXPECT_EQ(seen_.size(), 2u) << "the owner exiting took its text with it";

  // An owner that gives the clipboard up explicitly leaves no owner either.
  xcb_window_t window = other.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  xcb_set_selection_owner(other.get(), window, other.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(other), window);
  WaitForNotifications(3);
  xcb_set_selection_owner(other.get(), XCB_WINDOW_NONE, other.Atom("CLIPBOARD"),
                          XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(other), xcb_window_t{XCB_WINDOW_NONE});
  DeliverPending();
  EXPECT_EQ(seen_.size(), 3u);
  EXPECT_EQ(clipboard_->GetText(), "");
}

TEST_F(ClipboardTest, LeavingTheChainStopsTheNotifications) {
  clipboard_->SetViewer(kViewer);
  EXPECT_TRUE(clipboard_->ChangeChain(kViewer, 0));
  auto owner = OutsideOwner("ja no escolta");
  WaitUntilServed(*owner, "ja no escolta");
  DeliverPending();
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(ClipboardTest, AnOwnerThatNeverAnswersGivesNoText) {
  // This connection owns the clipboard and never serves a request.
  XcbConnection hung;
  xcb_window_t window = hung.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  xcb_set_selection_owner(hung.get(), window, hung.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(hung), window);

  EXPECT_EQ(clipboard_->GetText(), "");
}

}  // namespace
}  // namespace ressona::linux_ground
