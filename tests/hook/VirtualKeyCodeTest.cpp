// Keys become Windows codes by what they bear, on Latin layouts, and by their place on a US
// keyboard in a group without Latin letters.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "companions/hook/VirtualKeyCode.h"

namespace llibreria_ressona {
namespace {

struct Case {
  const char* key;
  KeySymbols symbols;
  std::uint32_t code;
};

constexpr std::uint32_t None = XKB_KEY_NoSymbol;

const Case kCases[] = {
    // Letters by the key, whatever Shift or CapsLock make it type.
    {"us a", {XKB_KEY_a, XKB_KEY_A, XKB_KEY_a}, 'A'},
    {"us a with Shift", {XKB_KEY_a, XKB_KEY_A, XKB_KEY_A}, 'A'},
    {"us z", {XKB_KEY_z, XKB_KEY_Z, XKB_KEY_z}, 'Z'},
    {"a key that bears only a capital", {XKB_KEY_Q, None, XKB_KEY_Q}, 'Q'},
    // Main-row digits, shifted or not, also where the digit is the shifted symbol.
    {"us 1 with Shift", {XKB_KEY_1, XKB_KEY_exclam, XKB_KEY_exclam}, '1'},
    {"es 0 with Shift", {XKB_KEY_0, XKB_KEY_equal, XKB_KEY_equal}, '0'},
    {"fr 1", {XKB_KEY_ampersand, XKB_KEY_1, XKB_KEY_ampersand}, '1'},
    {"fr 2", {XKB_KEY_eacute, XKB_KEY_2, XKB_KEY_eacute}, '2'},
    {"fr 6, minus unshifted", {XKB_KEY_minus, XKB_KEY_6, XKB_KEY_minus}, '6'},
    {"fr 9 with Shift", {XKB_KEY_ccedilla, XKB_KEY_9, XKB_KEY_9}, '9'},
    // The keys the program acts on.
    {"F7", {XKB_KEY_F7, XKB_KEY_F7, XKB_KEY_F7}, 118},
    {"F11", {XKB_KEY_F11, XKB_KEY_F11, XKB_KEY_F11}, 122},
    {"F1", {XKB_KEY_F1, XKB_KEY_F1, XKB_KEY_F1}, 112},
    {"F24", {XKB_KEY_F24, None, XKB_KEY_F24}, 135},
    {"space", {XKB_KEY_space, None, XKB_KEY_space}, 32},
    {"us full stop", {XKB_KEY_period, XKB_KEY_greater, XKB_KEY_period}, 190},
    {"es full stop with Shift", {XKB_KEY_period, XKB_KEY_colon, XKB_KEY_colon}, 190},
    {"es ñ", {XKB_KEY_ntilde, XKB_KEY_Ntilde, XKB_KEY_ntilde}, 192},
    {"es ñ with Shift", {XKB_KEY_ntilde, XKB_KEY_Ntilde, XKB_KEY_Ntilde}, 192},
    // The full stop and the comma name their key also where they are shifted.
    {"fr semicolon and full stop", {XKB_KEY_semicolon, XKB_KEY_period, XKB_KEY_semicolon}, 190},
    {"fr full stop", {XKB_KEY_semicolon, XKB_KEY_period, XKB_KEY_period}, 190},
    {"fr comma", {XKB_KEY_comma, XKB_KEY_question, XKB_KEY_comma}, 188},
    {"ru full stop key typing a comma", {XKB_KEY_period, XKB_KEY_comma, XKB_KEY_comma}, 190},
    // Without Latin letters in the group, a letter key is the US letter at its place, whatever
    // it bears; the keys beside them keep the codes of what they bear.
    {"ru й", {XKB_KEY_Cyrillic_shorti, XKB_KEY_Cyrillic_SHORTI, XKB_KEY_Cyrillic_shorti, 'Q'},
     'Q'},
    {"gr semicolon where US has Q", {XKB_KEY_semicolon, XKB_KEY_colon, XKB_KEY_colon, 'Q'}, 'Q'},
    {"ru ю", {XKB_KEY_Cyrillic_yu, XKB_KEY_Cyrillic_YU, XKB_KEY_Cyrillic_yu}, 0},
    {"ru ё", {XKB_KEY_Cyrillic_io, XKB_KEY_Cyrillic_IO, XKB_KEY_Cyrillic_io}, 0},
    // Punctuation: US codes, and Spanish Windows' for the Spanish-only keys.
    {"us grave", {XKB_KEY_grave, XKB_KEY_asciitilde, XKB_KEY_grave}, 192},
    {"us semicolon", {XKB_KEY_semicolon, XKB_KEY_colon, XKB_KEY_semicolon}, 186},
    {"us comma", {XKB_KEY_comma, XKB_KEY_less, XKB_KEY_comma}, 188},
    {"minus", {XKB_KEY_minus, XKB_KEY_underscore, XKB_KEY_minus}, 189},
    {"us slash", {XKB_KEY_slash, XKB_KEY_question, XKB_KEY_slash}, 191},
    {"us apostrophe", {XKB_KEY_apostrophe, XKB_KEY_quotedbl, XKB_KEY_apostrophe}, 222},
    {"es plus", {XKB_KEY_plus, XKB_KEY_asterisk, XKB_KEY_plus}, 187},
    {"es dead grave", {XKB_KEY_dead_grave, XKB_KEY_dead_circumflex, XKB_KEY_dead_grave}, 186},
    {"es ç", {XKB_KEY_ccedilla, XKB_KEY_Ccedilla, XKB_KEY_ccedilla}, 191},
    {"es º", {XKB_KEY_masculine, XKB_KEY_ordfeminine, XKB_KEY_masculine}, 220},
    {"es ¡", {XKB_KEY_exclamdown, XKB_KEY_questiondown, XKB_KEY_exclamdown}, 221},
    {"es dead acute", {XKB_KEY_dead_acute, XKB_KEY_dead_diaeresis, XKB_KEY_dead_acute}, 222},
    {"102nd key", {XKB_KEY_less, XKB_KEY_greater, XKB_KEY_less}, 226},
    // The keypad: digits while NumLock is locked, navigation otherwise.
    {"keypad 1, NumLock on", {XKB_KEY_KP_End, XKB_KEY_KP_1, XKB_KEY_KP_1}, 97},
    {"keypad 1, NumLock off", {XKB_KEY_KP_End, XKB_KEY_KP_1, XKB_KEY_KP_End}, 35},
    {"keypad 0, NumLock on", {XKB_KEY_KP_Insert, XKB_KEY_KP_0, XKB_KEY_KP_0}, 96},
    {"keypad 9, NumLock on", {XKB_KEY_KP_Prior, XKB_KEY_KP_9, XKB_KEY_KP_9}, 105},
    {"keypad 8, NumLock off", {XKB_KEY_KP_Up, XKB_KEY_KP_8, XKB_KEY_KP_Up}, 38},
    {"keypad 5, NumLock off", {XKB_KEY_KP_Begin, XKB_KEY_KP_5, XKB_KEY_KP_Begin}, 12},
    {"keypad point, NumLock on", {XKB_KEY_KP_Delete, XKB_KEY_KP_Decimal, XKB_KEY_KP_Decimal}, 110},
    {"keypad point, NumLock off", {XKB_KEY_KP_Delete, XKB_KEY_KP_Decimal, XKB_KEY_KP_Delete}, 46},
    // The kpdl options' point key, typing a comma with NumLock.
    {"keypad comma, NumLock on", {XKB_KEY_KP_Delete, XKB_KEY_comma, XKB_KEY_comma}, 110},
    {"keypad comma, NumLock off", {XKB_KEY_KP_Delete, XKB_KEY_comma, XKB_KEY_KP_Delete}, 46},
    {"keypad divide", {XKB_KEY_KP_Divide, XKB_KEY_KP_Divide, XKB_KEY_KP_Divide}, 111},
    {"keypad enter", {XKB_KEY_KP_Enter, None, XKB_KEY_KP_Enter}, 13},
    // The other keys.
    {"left Shift", {XKB_KEY_Shift_L, None, XKB_KEY_Shift_L}, 16},
    {"right Shift", {XKB_KEY_Shift_R, None, XKB_KEY_Shift_R}, 16},
    {"right Ctrl", {XKB_KEY_Control_R, None, XKB_KEY_Control_R}, 17},
    {"Alt", {XKB_KEY_Alt_L, XKB_KEY_Meta_L, XKB_KEY_Alt_L}, 18},
    {"es AltGr", {XKB_KEY_ISO_Level3_Shift, None, XKB_KEY_ISO_Level3_Shift}, 18},
    {"Return", {XKB_KEY_Return, None, XKB_KEY_Return}, 13},
    {"BackSpace", {XKB_KEY_BackSpace, XKB_KEY_BackSpace, XKB_KEY_BackSpace}, 8},
    {"Tab with Shift", {XKB_KEY_Tab, XKB_KEY_ISO_Left_Tab, XKB_KEY_ISO_Left_Tab}, 9},
    {"Escape", {XKB_KEY_Escape, None, XKB_KEY_Escape}, 27},
    {"Left", {XKB_KEY_Left, None, XKB_KEY_Left}, 37},
    {"Down", {XKB_KEY_Down, None, XKB_KEY_Down}, 40},
    {"Home", {XKB_KEY_Home, None, XKB_KEY_Home}, 36},
    {"End", {XKB_KEY_End, None, XKB_KEY_End}, 35},
    {"Page Up", {XKB_KEY_Prior, None, XKB_KEY_Prior}, 33},
    {"Page Down", {XKB_KEY_Next, None, XKB_KEY_Next}, 34},
    {"Insert", {XKB_KEY_Insert, None, XKB_KEY_Insert}, 45},
    {"Delete", {XKB_KEY_Delete, None, XKB_KEY_Delete}, 46},
    {"NumLock", {XKB_KEY_Num_Lock, None, XKB_KEY_Num_Lock}, 144},
    {"CapsLock", {XKB_KEY_Caps_Lock, None, XKB_KEY_Caps_Lock}, 20},
    // Keys with no code.
    {"fr dead circumflex", {XKB_KEY_dead_circumflex, XKB_KEY_dead_diaeresis,
                            XKB_KEY_dead_circumflex}, 0},
    {"a key with no symbols", {None, None, None}, 0},
    {"keypad equal", {XKB_KEY_KP_Equal, None, XKB_KEY_KP_Equal}, 0},
};

TEST(VirtualKeyCodeTest, KeysBecomeTheCodesOfWhatTheyBear) {
  for (const Case& c : kCases) {
    EXPECT_EQ(VirtualKeyFor(c.symbols), c.code) << c.key;
  }
}

}  // namespace
}  // namespace llibreria_ressona
