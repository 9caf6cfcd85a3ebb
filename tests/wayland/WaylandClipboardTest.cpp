// The clipboard of a Wayland session read through the compositor's data-control protocol, under
// real compositors run headless (run-under-compositor.sh), with no X display: wl-copy and
// wl-paste (wl-clipboard) are the other applications, and a client of the test's own is an
// owner that never writes. Where the compositor offers no data-control, the choice falls back
// to the X11 clipboard, on an X server of the test's own standing in for XWayland.
#include <gtest/gtest.h>

#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WaylandUser.h"
#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "support/ChildProcess.h"
#include "support/RunLoopUntil.h"
#include "support/WaitUntil.h"
#include "wayland/ClipboardChoice.h"
#include "wayland/DataControlClipboard.h"
#include "wayland/XWaylandClipboard.h"
#include "x11/WindowMessages.h"

namespace ressona::linux_ground {
namespace {

using Clock = std::chrono::steady_clock;

constexpr WindowHandle kViewer = 0x5EE1;
// Generous, so that a slow machine passes; a wait that runs out fails the test.
constexpr std::chrono::seconds kPatience(10);
// How long the clipboard waits for an owner, and what a busy machine may add to one wait.
constexpr std::chrono::milliseconds kBound(1000);
constexpr std::chrono::milliseconds kSlack(1500);
// "Això és l'àvia, què?" as the program holds it (Windows-1252) and as Wayland carries it.
const std::string kCatalanAnsi = "Aix\xF2 \xE9s l'\xE0via, qu\xE8?";
const std::string kCatalanUtf8 = "Aix\xC3\xB2 \xC3\xA9s l'\xC3\xA0via, qu\xC3\xA8?";

std::string Compositor() {
  const char* name = std::getenv("RESSONA_WAYLAND_COMPOSITOR");
  return name != nullptr ? name : "";
}

// As measured on these versions: sway 1.7 (wlroots 0.15) and KWin 5.27 offer data-control
// version 2; weston 10 and mutter 43 none.
bool OffersDataControl() { return Compositor() == "sway" || Compositor() == "kwin"; }

std::filesystem::path Logs() {
  const char* logs = std::getenv("RESSONA_WAYLAND_LOGS");
  return logs != nullptr ? logs : std::filesystem::temp_directory_path();
}

// wl-copy serving one copy until another application's copy replaces it, or it is ended.
std::unique_ptr<test::ChildProcess> WlCopy(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"wl-copy", "--foreground"};
  argv.insert(argv.end(), args.begin(), args.end());
  return std::make_unique<test::ChildProcess>(argv, std::map<std::string, std::string>{},
                                              Logs() / "wl-copy.log", Logs() / "wl-copy.log",
                                              test::OutputFiles::kAppended);
}

// A client of the test's own that takes the clipboard with a text it never writes: each
// request for the text waits unanswered, the pipe's write end held open, in its socket until
// the test counts the requests and then here until the owner goes.
class HungOwner {
 public:
  HungOwner() : display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistry, this);
    wl_display_roundtrip(display_);
    if (manager_ != nullptr && seat_ != nullptr)
      device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
  }
  ~HungOwner() {
    for (int fd : held_) close(fd);
    if (display_ == nullptr) return;
    for (auto* source : sources_) zwlr_data_control_source_v1_destroy(source);
    if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
    if (manager_ != nullptr) zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_ != nullptr) wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
  }
  HungOwner(const HungOwner&) = delete;
  HungOwner& operator=(const HungOwner&) = delete;

  bool Connected() const { return device_ != nullptr; }
  // Takes the clipboard `times` times over, each time a new owner to its watchers. The requests
  // go out together, so that the compositor tells the changes together.
  void Take(int times) {
    for (int i = 0; i < times; ++i) {
      auto* source = zwlr_data_control_manager_v1_create_data_source(manager_);
      zwlr_data_control_source_v1_add_listener(source, &kSource, this);
      zwlr_data_control_source_v1_offer(source, "text/plain;charset=utf-8");
      zwlr_data_control_device_v1_set_selection(device_, source);
      sources_.push_back(source);
    }
    wl_display_flush(display_);
  }
  // How many times its text was asked for so far.
  int Requests() {
    wl_display_roundtrip(display_);
    return static_cast<int>(held_.size());
  }

 private:
  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  std::vector<zwlr_data_control_source_v1*> sources_;
  std::vector<int> held_;  // the write ends of the requests for its text
  // After the members: a static member's initialiser sees only those declared before it.
  static constexpr wl_registry_listener kRegistry{
      [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
         std::uint32_t) {
        auto* self = static_cast<HungOwner*>(data);
        if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0)
          self->manager_ = static_cast<zwlr_data_control_manager_v1*>(
              wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
        else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr)
          self->seat_ =
              static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
      },
      [](void*, wl_registry*, std::uint32_t) {}};
  static constexpr zwlr_data_control_source_v1_listener kSource{
      [](void* data, zwlr_data_control_source_v1*, const char*, std::int32_t fd) {
        static_cast<HungOwner*>(data)->held_.push_back(fd);
      },
      [](void*, zwlr_data_control_source_v1*) {}};
};

class WaylandClipboardTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureCoreApplication(); }

  void SetUp() override {
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr) << "the test runs without X11";
    if (!OffersDataControl())
      GTEST_SKIP() << Compositor() << " offers no data-control: the clipboard is X11's there";
    clipboard_ = DataControlClipboard::Open(ours_, loop_);
    ASSERT_NE(clipboard_, nullptr) << Compositor() << " offered no data-control";
    ours_.Register(kViewer, [this](const Message& message) {
      if (message.msg == WM_DRAWCLIPBOARD) seen_.push_back(clipboard_->GetText());
      return 0;
    });
  }

  void WaitForNotifications(std::size_t count) {
    ASSERT_TRUE(test::RunLoopUntil(loop_, [&] { return seen_.size() >= count; }, kPatience))
        << "only " << seen_.size() << " of " << count << " clipboard notifications came";
  }

  // Until the last notification is the one with `ansi`.
  void WaitForNotificationOf(const std::string& ansi) {
    ASSERT_TRUE(test::RunLoopUntil(
        loop_, [&] { return !seen_.empty() && seen_.back() == ansi; }, kPatience))
        << "no notification with \"" << ansi << "\" came";
  }

  QtEventLoop loop_;
  WindowMessages ours_;
  std::unique_ptr<DataControlClipboard> clipboard_;
  std::vector<std::string> seen_;  // the clipboard's text at each WM_DRAWCLIPBOARD
};

TEST_F(WaylandClipboardTest, EachCopyIsAChangeReadAsWindows1252) {
  struct Case {
    const char* name;
    std::vector<std::string> wlCopy;
    std::string ansi;
  };
  const Case cases[] = {
      {"Catalan accents", {"--", kCatalanUtf8}, kCatalanAnsi},
      {"the same text copied again", {"--", kCatalanUtf8}, kCatalanAnsi},
      {"euro sign, a Windows-1252-only byte", {"--", "5 \xE2\x82\xAC"}, "5 \x80"},
      {"no Windows-1252 form", {"--", "\xE2\x86\x92 fi"}, "? fi"},
      {"no text offered", {"--type", "image/png", "--", "PNG"}, ""},
  };
  EXPECT_EQ(clipboard_->SetViewer(kViewer), 0u);
  ASSERT_EQ(seen_.size(), 1u) << "joining notifies at once";
  std::vector<std::unique_ptr<test::ChildProcess>> owners;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = seen_.size();
    owners.push_back(WlCopy(c.wlCopy));
    WaitForNotifications(before + 1);
    EXPECT_EQ(seen_.back(), c.ansi) << "as the change was read";
    EXPECT_EQ(clipboard_->GetText(), c.ansi) << "as read at any later time";
  }
  std::cout << "[" << Compositor() << "] " << seen_.size() - 1 << " copies, "
            << seen_.size() - 1 << " changes, read \"" << AnsiToUtf8(seen_[1])
            << "\" from Windows-1252" << std::endl;
}

TEST_F(WaylandClipboardTest, AnOwnerLeavingIsNotAChange) {
  clipboard_->SetViewer(kViewer);
  auto owner = WlCopy({"--", "se'n va"});
  WaitForNotificationOf("se'n va");
  owner->Signal(SIGTERM);
  ASSERT_TRUE(owner->WaitForExit(kPatience)) << "wl-copy did not end";
  ASSERT_TRUE(test::WaitUntil([&] { return clipboard_->GetText().empty(); }, kPatience))
      << "the owner that left still serves its text";

  // The next notification is the next copy's: nothing came between.
  const std::size_t before = seen_.size();
  auto next = WlCopy({"--", "el seg\xC3\xBC" "ent"});
  WaitForNotificationOf("el seg\xFC" "ent");
  EXPECT_EQ(seen_.size(), before + 1);
}

TEST_F(WaylandClipboardTest, OurOwnCopyIsServedToOtherApplicationsAndIsAChange) {
  clipboard_->SetViewer(kViewer);
  clipboard_->SetText(kCatalanAnsi);
  EXPECT_EQ(clipboard_->GetText(), kCatalanAnsi);
  // As Windows and the X11 clipboard tell it: the program knows its own copies by their text.
  WaitForNotificationOf(kCatalanAnsi);

  // The UI thread waits for each reader here: the text is served from the device's thread.
  for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"}) {
    SCOPED_TRACE(type);
    auto read = test::RunTool({"wl-paste", "--no-newline", "--type", type}, {}, kPatience);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.output, kCatalanUtf8);
  }

  auto other = WlCopy({"--", "un altre"});
  WaitForNotificationOf("un altre");
  EXPECT_EQ(clipboard_->GetText(), "un altre") << "another application's copy replaced ours";
}

TEST_F(WaylandClipboardTest, AnOwnerThatNeverWritesCostsAtMostTheBound) {
  HungOwner hung;
  ASSERT_TRUE(hung.Connected());
  clipboard_->SetViewer(kViewer);
  ASSERT_EQ(seen_.size(), 1u);

  // The loop's longest stand-still while the owner keeps the clipboard's readers waiting.
  Clock::duration longestGap{};
  Clock::time_point lastTick = Clock::now();
  const TimerId tick = loop_.StartTimer(20, [&] {
    longestGap = std::max(longestGap, Clock::now() - lastTick);
    lastTick = Clock::now();
  });

  // A copy from an owner that never writes, and a flood of copies more while its fetch waits:
  // the first fetch waits out the bound, and the others, however many, make one fetch more.
  hung.Take(1);
  // The tick wakes the loop to ask.
  ASSERT_TRUE(test::RunLoopUntil(loop_, [&] { return hung.Requests() == 1; }, kPatience))
      << "the clipboard never asked the owner for its text";
  hung.Take(19);
  WaitForNotifications(3);
  loop_.StopTimer(tick);
  EXPECT_EQ(std::vector<std::string>(seen_.begin() + 1, seen_.end()),
            (std::vector<std::string>{"", ""}));
  EXPECT_LT(longestGap, kBound) << "the UI thread waited for the owner";
  // The viewer's GetText took the text each fetch had, without asking again.
  const int requests = hung.Requests();
  EXPECT_EQ(requests, 2);

  // A reading asked for outside a change waits the bound, no longer, and gives nothing.
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(clipboard_->GetText(), "");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_GE(took, kBound);
  EXPECT_LT(took, kBound + kSlack);

  // The next copy is read as ever.
  auto next = WlCopy({"--", kCatalanUtf8});
  WaitForNotifications(4);
  EXPECT_EQ(seen_.back(), kCatalanAnsi);
  EXPECT_EQ(seen_.size(), 4u);
  std::cout << "[" << Compositor() << "] 20 copies of a hung owner: 2 changes, " << requests
            << " requests for its text, the loop's longest stand-still "
            << std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()
            << " ms, GetText gave up after " << took.count() << " ms" << std::endl;
}

TEST_F(WaylandClipboardTest, ReadsThePrimarySelectionWhichIsNoClipboardChange) {
  clipboard_->SetViewer(kViewer);
  auto selected = WlCopy({"--primary", "--", kCatalanUtf8});
  // Nothing tells the loop of a new PRIMARY: it is asked again and again.
  bool read = false;
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        read = clipboard_->GetPrimaryText() == kCatalanAnsi;
        return read || !selected->Running();
      },
      kPatience))
      << "PRIMARY holds \"" << clipboard_->GetPrimaryText() << "\"";
  // KWin 5.27 offers data-control version 2 but tells a new device of no primary selection,
  // from which wl-copy concludes there is none, and copies nothing.
  if (!read) GTEST_SKIP() << "wl-copy --primary found no primary selection on " << Compositor();

  auto copied = WlCopy({"--", "copiat"});
  WaitForNotificationOf("copiat");
  EXPECT_EQ(seen_.size(), 2u) << "a selection made is no copy";
}

// The choice at start, as LinuxPlatform makes it.
class WaylandClipboardChoiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureCoreApplication(); }
  QtEventLoop loop_;
  WindowMessages ours_;
};

TEST_F(WaylandClipboardChoiceTest, TheCompositorsOwnWhereItOffersDataControl) {
  if (!OffersDataControl()) GTEST_SKIP() << Compositor() << " offers no data-control";
  auto clipboard = ChooseClipboard(ours_, loop_);
  EXPECT_NE(dynamic_cast<DataControlClipboard*>(clipboard.get()), nullptr);
  EXPECT_TRUE(clipboard->SeesEveryCopy());
}

// An X server of the test's own on a free display, in the place of XWayland.
class XServer {
 public:
  XServer()
      : process_({"Xvfb", "-displayfd", "1", "-nolisten", "tcp"}, {}, Logs() / "xvfb-number",
                 Logs() / "xvfb.log") {}
  // ":N" once the server takes connections; empty if it did not start.
  std::string Display() {
    std::string number;
    test::WaitUntil(
        [&] {
          std::ifstream file(Logs() / "xvfb-number");
          std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
          if (text.find('\n') == std::string::npos) return false;
          number = text.substr(0, text.find('\n'));
          return true;
        },
        kPatience);
    return number.empty() ? "" : ":" + number;
  }

 private:
  test::ChildProcess process_;
};

TEST_F(WaylandClipboardChoiceTest, XWaylandsWhereTheCompositorOffersNoDataControl) {
  if (OffersDataControl()) GTEST_SKIP() << Compositor() << " offers data-control";
  ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr);
  XServer x;
  const std::string display = x.Display();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  setenv("DISPLAY", display.c_str(), 1);
  auto clipboard = ChooseClipboard(ours_, loop_);
  EXPECT_NE(dynamic_cast<XWaylandClipboard*>(clipboard.get()), nullptr);
  EXPECT_FALSE(clipboard->SeesEveryCopy()) << "the notice must say copies may be missed";
  clipboard.reset();
  unsetenv("DISPLAY");
  std::cout << "[" << Compositor() << "] no data-control: the X11 clipboard (XWayland), "
            << "which does not see every copy" << std::endl;
}

}  // namespace
}  // namespace ressona::linux_ground
