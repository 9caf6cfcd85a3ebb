#include <gtest/gtest.h>

#include "common/Text.h"

namespace ressona {
namespace {

TEST(AnsiTextTest, RoundTripsWindows1252AndMarksWhatItCannotHold) {
  struct Case {
    std::string ansi;
    std::string utf8;
  } cases[] = {
      {"Catal\xE0 \x80 \x93", "Catal\xC3\xA0 \xE2\x82\xAC \xE2\x80\x9C"},
      {"Espa\xF1ol", "Espa\xC3\xB1ol"},
      {"\x81", "\xC2\x81"},  // undefined in Windows-1252: kept as its own value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
  }
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD \xF0\x9F\x98\x80 \xFF"), "? ? ?");
  EXPECT_EQ(Utf16ToAnsi(u"\u20AC\U0001F600"), "\x80?");
  EXPECT_EQ(AnsiToUtf16("\xE0\x80"), u"\u00E0\u20AC");
}

TEST(AnsiTextTest, TellsValidUtf8) {
  EXPECT_TRUE(IsValidUtf8("Bon dia, qu\xC3\xA8 tal?"));
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBF"));
  EXPECT_FALSE(IsValidUtf8("qu\xE8"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));
}

TEST(Utf16ToUtf8Test, ConvertsEveryPlane) {
  struct Case {
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {u"Bon dia", "Bon dia"},
      {u"Catal\u00E0, qu\u00E8, \u20AC", "Catal\xC3\xA0, qu\xC3\xA8, \xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t(0xD800)) + u"x", "\xEF\xBF\xBDx"},  // unpaired surrogate
      {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
}

TEST(Utf8ToUtf16Test, ReplacesMalformedSequences) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"Norsk bokm\xC3\xA5l", u"Norsk bokm\u00E5l"},
      {"a\xC3", u"a\uFFFD"},           // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},   // overlong
      {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
      {"\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
}  // namespace ressona
