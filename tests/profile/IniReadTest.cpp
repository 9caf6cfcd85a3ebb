#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "ProfileTestSupport.h"
#include "platform/profile/IniFile.h"

namespace ressona {
namespace {

using test::TemporaryFolder;
using test::WriteBytes;

constexpr std::size_t kBuffer = 256;

struct ReadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file at all
  std::string section;
  std::string key;
  std::string defaultValue;
  std::size_t size;
  std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IniReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTable, ReadsAsWindowsDoes) {
  const ReadCase& c = GetParam();
  TemporaryFolder folder;
  const auto file = folder / "Ressona.ini";
  if (c.file) WriteBytes(file, *c.file);
  EXPECT_EQ(ReadIniString(file, c.section, c.key, c.defaultValue, c.size), c.expected);
}

const std::string kPlain = "[Opcions]\r\nVeu=abcdef\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTable,
    ::testing::Values(
        ReadCase{"plain", kPlain, "Opcions", "Veu", "d", kBuffer, "abcdef"},
        ReadCase{"blanks_and_tabs_trimmed_around_names_and_value",
                 " \t[ Opcions \t]\r\n \t Veu \t=  \t de la nit \t \r\n", "Opcions", "Veu", "d",
                 kBuffer, "de la nit"},
        ReadCase{"inner_blank_of_a_name_must_match", "[Op cions]\r\nVeu=1\r\n", "Opcions", "Veu",
                 "d", kBuffer, "d"},
        ReadCase{"name_with_inner_blank", "[Op cions]\r\nLa veu=1\r\n", "Op cions", "La veu", "d",
                 kBuffer, "1"},
        ReadCase{"double_quotes_removed_nothing_trimmed_after", "[s]\r\nk= \"  a b  \" \r\n", "s",
                 "k", "d", kBuffer, "  a b  "},
        ReadCase{"single_quotes_removed", "[s]\r\nk='x'\r\n", "s", "k", "d", kBuffer, "x"},
        ReadCase{"empty_quotes", "[s]\r\nk=\"\"\r\n", "s", "k", "d", kBuffer, ""},
        ReadCase{"mismatched_quotes_kept", "[s]\r\nk=\"x'\r\n", "s", "k", "d", kBuffer, "\"x'"},
        ReadCase{"opening_quote_only_kept", "[s]\r\nk=\"abc\r\n", "s", "k", "d", kBuffer, "\"abc"},
        ReadCase{"lone_quote_kept", "[s]\r\nk=\"\r\n", "s", "k", "d", kBuffer, "\""},
        ReadCase{"inner_quotes_kept", "[s]\r\nk=a\"b\"c\r\n", "s", "k", "d", kBuffer, "a\"b\"c"},
        ReadCase{"section_and_key_case_ignored", "[OpCiOnS]\r\nvEU=1\r\n", "opcions", "VEU", "d",
                 kBuffer, "1"},
        ReadCase{"cut_to_size_minus_one", kPlain, "Opcions", "Veu", "d", 4, "abc"},
        ReadCase{"size_exactly_fits", kPlain, "Opcions", "Veu", "d", 7, "abcdef"},
        ReadCase{"size_one_short", kPlain, "Opcions", "Veu", "d", 6, "abcde"},
        ReadCase{"size_one", kPlain, "Opcions", "Veu", "d", 1, ""},
        ReadCase{"size_zero", kPlain, "Opcions", "Veu", "d", 0, ""},
        ReadCase{"quotes_go_before_the_cut", "[s]\r\nk=\"abcdef\"\r\n", "s", "k", "d", 4, "abc"},
        ReadCase{"default_cut_too", kPlain, "Opcions", "Falta", "xyz", 3, "xy"},
        ReadCase{"default_with_size_zero", kPlain, "Opcions", "Falta", "xyz", 0, ""},
        ReadCase{"missing_file", std::nullopt, "Opcions", "Veu", "d", kBuffer, "d"},
        ReadCase{"empty_file", "", "Opcions", "Veu", "d", kBuffer, "d"},
        ReadCase{"missing_section", kPlain, "Altres", "Veu", "d", kBuffer, "d"},
        ReadCase{"missing_key", kPlain, "Opcions", "To", "d", kBuffer, "d"},
        ReadCase{"key_of_another_section", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "k", "d", kBuffer,
                 "d"},
        ReadCase{"key_before_any_section", "k=0\r\n[s]\r\nk=1\r\n", "s", "k", "d", kBuffer, "1"},
        ReadCase{"key_is_not_a_prefix", "[s]\r\nkey2=x\r\nkey=y\r\n", "s", "key", "d", kBuffer,
                 "y"},
        ReadCase{"section_is_not_a_prefix", "[sec]\r\nk=x\r\n[se]\r\nk=y\r\n", "se", "k", "d",
                 kBuffer, "y"},
        ReadCase{"empty_value_is_not_missing", "[s]\r\nk=\r\n", "s", "k", "d", kBuffer, ""},
        ReadCase{"blank_value_is_empty", "[s]\r\nk=  \t \r\n", "s", "k", "d", kBuffer, ""},
        ReadCase{"value_keeps_later_equals", "[s]\r\nk=a=b\r\n", "s", "k", "d", kBuffer, "a=b"},
        ReadCase{"semicolon_starts_a_key_name", "[s]\r\n;k=1\r\n  ; k=2\r\nk=3\r\n", "s", "k", "d",
                 kBuffer, "3"},
        ReadCase{"line_without_equals_ignored", "[s]\r\nk\r\nk=3\r\n", "s", "k", "d", kBuffer, "3"},
        ReadCase{"text_after_section_bracket_ignored", "[s] ; old\r\nk=1\r\n", "s", "k", "d",
                 kBuffer, "1"},
        ReadCase{"unclosed_section_is_no_section", "[a]\r\n[b\r\nk=1\r\n", "a", "k", "d", kBuffer,
                 "1"},
        ReadCase{"windows_1252_bytes_untouched", "[Opci\xF3ns]\r\nS\xCD=S\xCD \x80\r\n",
                 "Opci\xF3ns", "S\xCD", "d", kBuffer, "S\xCD \x80"},
        ReadCase{"cr_only_lines", "[a]\rk=1\r[b]\rk=2\r", "b", "k", "d", kBuffer, "2"},
        ReadCase{"lf_only_lines", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "d", kBuffer, "2"},
        ReadCase{"last_line_without_line_end", "[s]\r\nk=v", "s", "k", "d", kBuffer, "v"},
        ReadCase{"first_key_wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "d", kBuffer, "1"},
        ReadCase{"first_section_wins", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "d", kBuffer, "1"},
        ReadCase{"later_section_of_same_name_not_searched", "[s]\r\nk=1\r\n[s]\r\nj=2\r\n", "s",
                 "j", "d", kBuffer, "d"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Where a hand-made reader usually parts from Windows; the family's other programs read the
// shared file with the Windows functions, so these must agree with them.
INSTANTIATE_TEST_SUITE_P(
    WindowsParsing, IniReadTable,
    ::testing::Values(
        ReadCase{"asked_names_trimmed", "[  s  ]\r\nk=1\r\n", "  s  ", " \tk\t ", "d", kBuffer,
                 "1"},
        ReadCase{"asked_names_trimmed_inner_blanks_kept", "[a b]\r\nk l=1\r\n", "\t a b ", " k l",
                 "d", kBuffer, "1"},
        ReadCase{"vertical_tab_form_feed_ctrl_z_trimmed_from_value",
                 "[s]\r\nk=\v\f\x1A v w\x1A \f\v\r\n", "s", "k", "d", kBuffer, "v w"},
        ReadCase{"quotes_removed_after_control_trim", "[s]\r\nk=\x1A\"q \"\v\r\n", "s", "k", "d",
                 kBuffer, "q "},
        ReadCase{"key_before_any_section_is_in_empty_section", "k=0\r\n[s]\r\nk=1\r\n", "", "k",
                 "d", kBuffer, "0"},
        ReadCase{"empty_section_asked_with_blanks", "; x\r\nk=0\r\n[s]\r\n", " \t ", "k", "d",
                 kBuffer, "0"},
        ReadCase{"key_before_any_section_only_in_empty_section", "k=0\r\n[s]\r\nj=1\r\n", "s",
                 "k", "d", kBuffer, "d"},
        ReadCase{"empty_section_ends_at_first_section_line", "j=0\r\n[s]\r\nk=1\r\n", "", "k",
                 "d", kBuffer, "d"},
        ReadCase{"empty_section_line_found_after_keyless_start", "; x\r\n\r\n[a]\r\n[]\r\nk=1\r\n",
                 "", "k", "d", kBuffer, "1"},
        ReadCase{"semicolon_line_is_a_key", "[s]\r\n;k=1\r\n", "s", ";k", "d", kBuffer, "1"},
        ReadCase{"semicolon_key_with_blanks", "[s]\r\n ; k = 2\r\n", "s", "; k", "d", kBuffer,
                 "2"},
        ReadCase{"semicolon_line_opens_no_comment_for_its_key", "[s]\r\n;k=1\r\n", "s", "k", "d",
                 kBuffer, "d"},
        ReadCase{"section_ends_at_last_bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "d", kBuffer,
                 "1"},
        ReadCase{"section_is_not_cut_at_first_bracket", "[a]b]\r\nk=1\r\n", "a", "k", "d", kBuffer,
                 "d"},
        ReadCase{"blanks_before_last_bracket_trimmed_inner_kept", "[ a ] ]\r\nk=1\r\n", "a ]", "k",
                 "d", kBuffer, "1"},
        ReadCase{"bracketed_remark_after_section_joins_its_name", "[s] ; [old]\r\nk=1\r\n",
                 "s] ; [old", "k", "d", kBuffer, "1"},
        ReadCase{"default_trailing_blanks_dropped", "[s]\r\n", "s", "k", "  def  ", kBuffer,
                 "  def"},
        ReadCase{"blank_default_is_empty", "", "s", "k", "   ", kBuffer, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Every byte value, NULs and stray brackets, quotes and line breaks included.
std::string Garbage() {
  std::string bytes;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>((b * 7 + round) & 0xFF);
  }
  return bytes;
}

TEST(IniReadInput, BinaryGarbageAroundASection) {
  TemporaryFolder folder;
  const auto file = folder / "binary.ini";
  WriteBytes(file, Garbage() + "\n[s]\nk=v\n" + Garbage());
  EXPECT_EQ(ReadIniString(file, "s", "k", "d", kBuffer), "v");
  EXPECT_EQ(ReadIniString(file, "s", "missing", "d", kBuffer), "d");
  EXPECT_EQ(ReadIniString(file, "other", "k", "d", kBuffer), "d");
}

TEST(IniReadInput, LinesOfSeveralMegabytes) {
  constexpr std::size_t kLong = 5 * 1024 * 1024;
  TemporaryFolder folder;
  const auto file = folder / "long.ini";
  WriteBytes(file, "[s]\r\nlong=" + std::string(kLong, 'x') + "\r\nquoted=\"" +
                       std::string(kLong, 'y') + "\" \r\nk" + std::string(kLong, ' ') + "=v\r\n[" +
                       std::string(kLong, 'z') + "]\r\nk=w\r\n");

  EXPECT_EQ(ReadIniString(file, "s", "long", "d", 65536), std::string(65535, 'x'));
  EXPECT_EQ(ReadIniString(file, "s", "quoted", "d", std::numeric_limits<std::size_t>::max()),
            std::string(kLong, 'y'));
  EXPECT_EQ(ReadIniString(file, "s", "quoted", "d", 4), "yyy");
  EXPECT_EQ(ReadIniString(file, "s", "k", "d", kBuffer), "v");
  EXPECT_EQ(ReadIniString(file, std::string(kLong, 'Z'), "k", "d", kBuffer), "w");
}

TEST(IniReadInput, WhatIsNoReadableFileGivesTheDefault) {
  TemporaryFolder folder;
  EXPECT_EQ(ReadIniString(folder / "no" / "folder.ini", "s", "k", "d", kBuffer), "d");
  EXPECT_EQ(ReadIniString(folder.Path(), "s", "k", "d", kBuffer), "d");
  // A FIFO with no writer would block a plain open for ever.
  const auto fifo = folder / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadIniString(fifo, "s", "k", "d", kBuffer), "d");
}

TEST(IniReadInput, UnreadableFileGivesTheDefault) {
  TemporaryFolder folder;
  const auto file = folder / "secret.ini";
  WriteBytes(file, "[s]\r\nk=v\r\n");
  ASSERT_TRUE(test::GiveToUnprivilegedUser(folder.Path()));
  ASSERT_TRUE(test::GiveToUnprivilegedUser(file));
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const std::optional<bool> passed =
      test::RunUnprivileged([&] { return ReadIniString(file, "s", "k", "d", kBuffer) == "d"; });
  if (!passed) GTEST_SKIP() << "running as root and cannot drop to an ordinary user";
  EXPECT_TRUE(*passed);
}

}  // namespace
}  // namespace ressona
