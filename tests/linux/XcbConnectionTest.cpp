// Properties read back through our own xcb connection, from a helper window of the test's.
// Window managers leave some format-32 properties empty (_NET_ACTIVE_WINDOW with no active
// window, _NET_WM_STATE of a plain window); those must read as present with no items.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

struct PropertyCase {
  const char* name;
  std::uint8_t format;
  std::vector<std::uint32_t> items;
  std::vector<std::uint32_t> expected;
};

class XcbConnectionTest : public ::testing::TestWithParam<PropertyCase> {
 protected:
  void SetUp() override { window_ = x_.CreateHelperWindow(0); }
  void TearDown() override { x_.Succeeded(xcb_destroy_window_checked(x_.get(), window_)); }

  void Set(xcb_atom_t property, std::uint8_t format, const std::vector<std::uint32_t>& items) {
    std::string bytes(items.size() * 4, '\0');
    if (!items.empty()) std::memcpy(bytes.data(), items.data(), bytes.size());
    const std::uint32_t units = static_cast<std::uint32_t>(bytes.size() * 8 / format);
    ASSERT_TRUE(x_.Succeeded(xcb_change_property_checked(
        x_.get(), XCB_PROP_MODE_REPLACE, window_, property,
        format == 32 ? XCB_ATOM_CARDINAL : XCB_ATOM_STRING, format, units, bytes.data())));
  }

  XcbConnection x_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

TEST_P(XcbConnectionTest, ReadsTheItemsOfAFormat32Property) {
  const PropertyCase& c = GetParam();
  xcb_atom_t property = x_.Atom("RESSONA_TEST_PROPERTY");
  Set(property, c.format, c.items);

  auto read = x_.GetProperty(window_, property);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, c.format);
  EXPECT_EQ(read->Items32(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, XcbConnectionTest,
    ::testing::Values(PropertyCase{"Empty", 32, {}, {}},
                      PropertyCase{"OneWindow", 32, {0x1234567}, {0x1234567}},
                      PropertyCase{"SeveralAtoms", 32, {1, 0xFFFFFFFF, 7}, {1, 0xFFFFFFFF, 7}},
                      PropertyCase{"TextIsNoItems", 8, {0x64636261}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XcbConnectionGoneTest, AMissingPropertyOrAGoneWindowReadsAsNothing) {
  XcbConnection x;
  xcb_window_t window = x.CreateHelperWindow(0);
  xcb_atom_t property = x.Atom("RESSONA_TEST_NEVER_SET");
  EXPECT_FALSE(x.GetProperty(window, property).has_value());

  ASSERT_TRUE(x.Succeeded(xcb_destroy_window_checked(x.get(), window)));
  EXPECT_FALSE(x.GetProperty(window, x.Atom("WM_NAME")).has_value());
  EXPECT_FALSE(x.Broken());
}

}  // namespace
}  // namespace ressona::linux_ground
