// The X11 clipboard against real owners and readers on the display: xclip in a child process,
// and a bare X connection of the test's own where a misbehaving owner is needed.
#include "support/TestApplication.h"
#include <QApplication>

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr WindowHandle kViewer = 0x5EE1;
// "Bon dia, què tal?" as the program holds it (Windows-1252) and as X11 carries it (UTF-8).
const std::string kGreetingAnsi = "Bon dia, qu\xE8 tal?";
const std::string kGreetingUtf8 = "Bon dia, qu\xC3\xA8 tal?";
// Generous, so that a slow machine passes; a wait that runs out fails the test.
constexpr std::chrono::seconds kPatience(10);

// xclip run in a child process with the given arguments; the text, if any, is the file it
// reads, and its standard output is kept.
class Xclip {
 public:
  explicit Xclip(std::vector<std::string> args, const std::string& input = "") {
    std::vector<std::string> argv{"xclip"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!input.empty()) {
      std::ofstream(folder_ / "input", std::ios::binary) << input;
      argv.push_back((folder_ / "input").string());
    }
    // xclip tells of each request it serves on standard error; nobody reads that.
    process_.emplace(argv, std::map<std::string, std::string>{}, folder_ / "output", "/dev/null");
  }
  // Ends the child, as a user closing the owning application would.
  void Stop() {
    process_->Signal(SIGTERM);
    EXPECT_TRUE(process_->WaitForExit(kPatience)) << "xclip did not end";
  }
  bool Exited() { return !process_->Running(); }
  // Everything the child wrote; after it exited.
  std::string Output() {
    std::ifstream file(folder_ / "output", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  test::TemporaryFolder folder_{"ressona-xclip"};
  std::optional<test::ChildProcess> process_;
};

// Puts text on the clipboard from another process, which serves it until stopped.
std::unique_ptr<Xclip> OutsideOwner(const std::string& utf8) {
  return std::make_unique<Xclip>(std::vector<std::string>{"-selection", "clipboard", "-quiet"},
                                 utf8);
}

// Owns the clipboard from a connection of the test's own and never serves a request for its
// text, as a hung application would; it only counts them.
class HungOwner {
 public:
  HungOwner() : window_(x_.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT)) {}
  // Takes the clipboard, again if it has it: each time is a new owner to its viewers.
  void Take() {
    xcb_set_selection_owner(x_.get(), window_, x_.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
    xcb_flush(x_.get());
  }
  // How many requests for its text the server has passed on so far.
  int Requests() {
    // The server sends every event before the reply to a request made after it.
    Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get()));
    while (auto event = Own(xcb_poll_for_event(x_.get())))
      if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) ++requests_;
    return requests_;
  }

 private:
  XcbConnection x_;
  xcb_window_t window_;
  int requests_ = 0;
};

xcb_window_t Owner(XcbConnection& x) {
  auto reply = Await(x.get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x.get(), x.Atom("CLIPBOARD")));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

class ClipboardTest : public ::testing::Test {
 protected:
  ClipboardTest() {
    test::EnsureApplication();
    loop_ = std::make_unique<QtEventLoop>();
    clipboard_ = std::make_unique<X11Clipboard>(ours_, *loop_);
    ours_.Register(kViewer, [this](const Message& message) {
      if (message.msg == WM_DRAWCLIPBOARD) seen_.push_back(clipboard_->GetText());
      return 0;
    });
  }

  // Until the outside owner serves its text.
  void WaitUntilServed(Xclip& owner, const std::string& ansi) {
    ASSERT_TRUE(test::WaitUntil(
        [&] { return owner.Exited() || clipboard_->GetText() == ansi; }, kPatience))
        << "the clipboard never served \"" << ansi << "\"";
    ASSERT_FALSE(owner.Exited()) << "xclip gave up";
  }

  void WaitForNotifications(std::size_t count) {
    ASSERT_TRUE(test::RunLoopUntil(*loop_, [&] { return seen_.size() >= count; }, kPatience))
        << "only " << seen_.size() << " of " << count << " clipboard notifications came";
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
    EXPECT_EQ(seen_.back(), c.ansi) << "as the change was read";
    EXPECT_EQ(clipboard_->GetText(), c.ansi) << "as read at any later time";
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
    ASSERT_TRUE(test::RunLoopUntil(*loop_, [&] { return reader.Exited(); }, kPatience))
        << "xclip never finished reading";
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
  ASSERT_TRUE(test::WaitUntil([&] { return Owner(other) == XCB_WINDOW_NONE; }, kPatience))
      << "the owner that left still owns the clipboard";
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

TEST_F(ClipboardTest, ChangesWhileAReadingWaitsMakeOneReadingMore) {
  clipboard_->SetViewer(kViewer);
  ASSERT_EQ(seen_.size(), 1u);

  // A flood of changes from an owner that never answers: the first is read, waiting out its
  // patience, and the others, however many, make one reading more.
  HungOwner hung;
  for (int i = 0; i < 20; ++i) hung.Take();
  WaitForNotifications(3);
  auto next = OutsideOwner(kGreetingUtf8);
  WaitForNotifications(4);
  EXPECT_EQ(seen_, (std::vector<std::string>{seen_.front(), "", "", kGreetingAnsi}));
  // The viewer's GetText took the text each reading had fetched, without asking again.
  EXPECT_EQ(hung.Requests(), 2);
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
