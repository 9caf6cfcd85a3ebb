#include "platform/sim/SimWorld.h"
#include "shell/UnitFindAWindow.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace ressona {
namespace {

struct FindCase {
  const char* name;
  std::vector<std::string> captions;  // added in this order: the last is first in z-order
  std::string wanted;
  int expectedIndex;  // into captions; -1: none
};

class FindAWindowTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAWindowTest, FindsTheFirstWindowWhoseCaptionContainsTheText) {
  sim::SimWorld world;
  sim::SimPlatform platform(world);
  std::vector<WindowHandle> windows;
  for (const std::string& caption : GetParam().captions) windows.push_back(world.AddWindow(caption));
  WindowHandle expected = GetParam().expectedIndex < 0 ? 0 : windows[GetParam().expectedIndex];
  EXPECT_EQ(FindAWindow(platform.desktop(), GetParam().wanted), expected);
}

const std::string kLong(254, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, FindAWindowTest,
    ::testing::Values(
        FindCase{"substring", {"Editor", "abc Ressona - 1 def"}, "Ressona - 1", 1},
        FindCase{"case_sensitive", {"ressona - 1"}, "Ressona - 1", -1},
        FindCase{"empty_text_never_matches", {"Editor"}, "", -1},
        FindCase{"empty_caption_never_matches", {""}, "", -1},
        FindCase{"within_254", {kLong.substr(0, 250) + "Rx"}, "Rx", 0},
        FindCase{"cut_at_254", {kLong.substr(0, 253) + "Rx"}, "Rx", -1},
        FindCase{"first_in_order_wins", {"Ressona A", "Ressona B"}, "Ressona", 1},
        FindCase{"windows_1252_bytes", {"Catal\xE0 - Ressona"}, "Catal\xE0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona
