// The keys a keymap gives each code, as the program's key grabs read them: by what the keys
// bear on Latin layouts, by their US places on layouts without Latin letters, the keypad left
// out. The keymaps are compiled from xkeyboard-config's layouts, without an X server.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <string>
#include <vector>

#include "companions/hook/KeymapCodes.h"

namespace llibreria_ressona {
namespace {

struct Case {
  const char* layouts;  // as setxkbmap -layout takes them
  xkb_layout_index_t group;
  std::uint32_t code;
  std::vector<std::string> keys;  // XKB key names
};

struct KeymapUnref {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

std::unique_ptr<xkb_keymap, KeymapUnref> Compile(const char* layouts) {
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
  const xkb_rule_names names{"evdev", "pc105", layouts, "", ""};
  return std::unique_ptr<xkb_keymap, KeymapUnref>(
      xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

TEST(KeymapCodesTest, EachCodeIsGivenByTheKeysTheHookReportsItFor) {
  const Case cases[] = {
      {"us", 0, 'A', {"AC01"}},
      {"us", 0, 190, {"AB09"}},
      {"us", 0, 119, {"FK08"}},
      // The keypad's End follows NumLock: only the End key gives End for certain.
      {"us", 0, 35, {"END"}},
      {"fr", 0, 'A', {"AD01"}},
      {"fr", 0, 190, {"AB08"}},
      {"fr", 0, 188, {"AB07"}},
      {"fr", 0, 186, {}},
      {"de", 0, 'Z', {"AD06"}},
      {"ru", 0, 'P', {"AD10"}},
      {"ru", 0, 'M', {"AB07"}},
      {"ru", 0, 190, {"AB10"}},
      {"ru", 0, 188, {}},
      {"gr", 0, 'Q', {"AD01"}},
      {"ru,us", 0, 'A', {"AC01"}},
      {"ru,us", 1, 190, {"AB09"}},
      {"us", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layouts << ", group " << c.group << ", code " << c.code);
    auto keymap = Compile(c.layouts);
    ASSERT_TRUE(keymap) << "xkeyboard-config has no such layout";
    std::vector<std::string> keys;
    for (xkb_keycode_t keycode : KeymapCodes(keymap.get()).KeysGiving(c.code, c.group)) {
      keys.emplace_back(xkb_keymap_key_get_name(keymap.get(), keycode));
    }
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace llibreria_ressona
