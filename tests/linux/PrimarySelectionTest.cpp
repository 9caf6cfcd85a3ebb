// The PRIMARY selection read from other applications on the display: xclip holding it in a
// child process, and a bare X connection of the test's own where a silent owner is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/WaitUntil.h"
#include "x11/PrimarySelection.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr std::chrono::seconds kPatience(10);

xcb_window_t Owner(XcbConnection& x) {
  auto reply = Await(x.get(), xcb_get_selection_owner_reply,
                     xcb_get_selection_owner(x.get(), XCB_ATOM_PRIMARY));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Another application holding `utf8` as its PRIMARY selection until it is ended.
class OutsideSelection {
 public:
  explicit OutsideSelection(const std::string& utf8) {
    std::ofstream(folder_.Path() / "text", std::ios::binary) << utf8;
    // xclip tells of each request it serves on standard error; nobody reads that.
    process_.emplace(std::vector<std::string>{"xclip", "-selection", "primary", "-quiet",
                                              (folder_.Path() / "text").string()},
                     std::map<std::string, std::string>{}, "/dev/null", "/dev/null");
  }

 private:
  test::TemporaryFolder folder_{"ressona-primary"};
  std::optional<test::ChildProcess> process_;
};

class PrimarySelectionTest : public ::testing::Test {
 protected:
  // Nobody holds PRIMARY when a test starts.
  PrimarySelectionTest() {
    xcb_set_selection_owner(x_.get(), XCB_WINDOW_NONE, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
    EXPECT_EQ(Owner(x_), xcb_window_t{XCB_WINDOW_NONE});
  }

  XcbConnection x_;
  PrimarySelection primary_;
};

TEST_F(PrimarySelectionTest, ReadsAnotherApplicationsSelectionAsWindows1252) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"accents", "Bon dia, qu\xC3\xA8 tal?", "Bon dia, qu\xE8 tal?"},
      {"no Windows-1252 form", "\xE2\x86\x92 fi", "? fi"},
      // Longer than one X request: the owner sends it in INCR pieces.
      {"incremental transfer", std::string(3 << 20, 'a') + "\xC3\xA0",
       std::string(3 << 20, 'a') + "\xE0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutsideSelection owner(c.utf8);
    std::string text;
    EXPECT_TRUE(test::WaitUntil([&] { return (text = primary_.Text()) == c.ansi; }, kPatience))
        << "read " << text.size() << " bytes: " << text.substr(0, 40);
  }
}

TEST_F(PrimarySelectionTest, NoOwnerGivesNoText) { EXPECT_EQ(primary_.Text(), ""); }

TEST_F(PrimarySelectionTest, AnOwnerThatNeverAnswersGivesNoText) {
  // This connection owns PRIMARY and never serves a request.
  XcbConnection hung;
  xcb_window_t window = hung.CreateHelperWindow(XCB_EVENT_MASK_NO_EVENT);
  xcb_set_selection_owner(hung.get(), window, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
  ASSERT_EQ(Owner(hung), window);

  EXPECT_EQ(primary_.Text(), "");
  // The reading that gave up leaves the reader as it was: the next owner's text is read.
  OutsideSelection owner("despr\xC3\xA9s");
  EXPECT_TRUE(test::WaitUntil([&] { return primary_.Text() == "despr\xE9s"; }, kPatience));
}

}  // namespace
}  // namespace ressona::linux_ground
