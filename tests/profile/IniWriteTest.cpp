#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ProfileTestSupport.h"
#include "platform/profile/IniFile.h"

namespace ressona {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TemporaryFolder;
using test::WriteBytes;

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file yet
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class IniWriteTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTable, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  TemporaryFolder folder;
  const auto file = folder / "Ressona.ini";
  if (c.before) WriteBytes(file, *c.before);
  ASSERT_TRUE(WriteIniString(file, c.section, c.key, c.value));
  EXPECT_EQ(ReadBytes(file), c.after);
}

// Comments, odd spacing, a line without '=', LF-only and CR-only line ends, a missing final
// line break: all must survive a write elsewhere in the file byte for byte.
const std::string kOdd =
    "; Ressona\r\n"
    "[Opcions]\r\n"
    "  Veu = 1 \r\n"
    "Velocitat=\t5\n"
    "sense igual\r"
    "\r\n"
    "[Altres]  ; res\r\n"
    "x = \"y\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTable,
    ::testing::Values(
        WriteCase{"replace_in_place_keeps_every_other_byte", kOdd, "Opcions", "veu", "2",
                  "; Ressona\r\n[Opcions]\r\nveu=2\r\nVelocitat=\t5\nsense igual\r\r\n"
                  "[Altres]  ; res\r\nx = \"y\""},
        WriteCase{"replace_keeps_the_lines_own_line_end", kOdd, "opcions", "Velocitat", "7",
                  "; Ressona\r\n[Opcions]\r\n  Veu = 1 \r\nVelocitat=7\nsense igual\r\r\n"
                  "[Altres]  ; res\r\nx = \"y\""},
        WriteCase{"replace_last_line_adds_no_line_end", kOdd, "ALTRES", "X", "z",
                  "; Ressona\r\n[Opcions]\r\n  Veu = 1 \r\nVelocitat=\t5\nsense igual\r\r\n"
                  "[Altres]  ; res\r\nX=z"},
        WriteCase{"new_key_after_the_sections_last_key_before_blank_line_and_next_section", kOdd,
                  "Opcions", "To", "3",
                  "; Ressona\r\n[Opcions]\r\n  Veu = 1 \r\nVelocitat=\t5\nTo=3\r\nsense igual\r"
                  "\r\n[Altres]  ; res\r\nx = \"y\""},
        WriteCase{"new_key_into_last_section_without_final_line_end", kOdd, "Altres", "w", "1",
                  "; Ressona\r\n[Opcions]\r\n  Veu = 1 \r\nVelocitat=\t5\nsense igual\r\r\n"
                  "[Altres]  ; res\r\nx = \"y\"\r\nw=1\r\n"},
        WriteCase{"new_key_before_a_comment_leading_into_the_next_section",
                  "[a]\r\nx=1\r\n; about b\r\n[b]\r\ny=2\r\n", "a", "z", "3",
                  "[a]\r\nx=1\r\nz=3\r\n; about b\r\n[b]\r\ny=2\r\n"},
        WriteCase{"new_key_into_section_without_keys", "[a]\r\n\r\n[b]\r\n", "a", "z", "3",
                  "[a]\r\nz=3\r\n\r\n[b]\r\n"},
        WriteCase{"new_key_into_header_only_last_line", "[a]", "a", "z", "3", "[a]\r\nz=3\r\n"},
        WriteCase{"semicolon_key_is_another_key", "[a]\r\n;x=1\r\n", "a", "x", "2",
                  "[a]\r\n;x=1\r\nx=2\r\n"},
        WriteCase{"asked_names_trimmed", "[s]\r\nk=1\r\n", " s\t", "\tk ", "2",
                  "[s]\r\n\tk =2\r\n"},
        WriteCase{"key_before_any_section_replaced", "k=1\r\n[s]\r\nk=2\r\n", "", "k", "3",
                  "k=3\r\n[s]\r\nk=2\r\n"},
        WriteCase{"new_key_after_the_keys_before_any_section", "k=1\r\n\r\n[s]\r\n", "", "j", "3",
                  "k=1\r\nj=3\r\n\r\n[s]\r\n"},
        WriteCase{"empty_section_added_when_no_key_before_any_section", "; x\r\n[s]\r\n", "", "j",
                  "3", "; x\r\n[s]\r\n[]\r\nj=3\r\n"},
        WriteCase{"section_named_to_its_last_bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "2",
                  "[a]b]\r\nk=2\r\n"},
        WriteCase{"new_section_at_end_without_blank_line", "[a]\r\nx=1\r\n", "b", "y", "2",
                  "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"new_section_after_missing_final_line_end", "[a]\r\nx=1", "b", "y", "2",
                  "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
        WriteCase{"new_file", std::nullopt, "Opcions", "Veu", "1", "[Opcions]\r\nVeu=1\r\n"},
        WriteCase{"empty_file", "", "Opcions", "Veu", "1", "[Opcions]\r\nVeu=1\r\n"},
        WriteCase{"only_the_first_section_of_a_name_is_written", "[a]\r\nx=1\r\n[a]\r\ny=1\r\n",
                  "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n[a]\r\ny=1\r\n"},
        WriteCase{"only_the_first_key_of_a_name_is_replaced", "[a]\r\nx=1\r\nx=2\r\n", "a", "x",
                  "3", "[a]\r\nx=3\r\nx=2\r\n"},
        WriteCase{"windows_1252_bytes_untouched", "[Opci\xF3ns]\r\n", "Opci\xF3ns", "S\xCD",
                  "S\xCD \x80", "[Opci\xF3ns]\r\nS\xCD=S\xCD \x80\r\n"},
        WriteCase{"line_breaks_in_value_become_blanks", std::nullopt, "s", "k",
                  "one\r\ntwo\nthree\rfour\r\n\r\n", "[s]\r\nk=one two three four  \r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(IniWrite, ValueReadsBackAsWritten) {
  TemporaryFolder folder;
  const auto file = folder / "Ressona.ini";
  ASSERT_TRUE(WriteIniString(file, "s", "k", "first"));
  ASSERT_TRUE(WriteIniString(file, "s", "k", "second value"));
  ASSERT_TRUE(WriteIniString(file, "s", "k2", "line\nbreak"));
  EXPECT_EQ(ReadIniString(file, "s", "k", "d", 256), "second value");
  EXPECT_EQ(ReadIniString(file, "s", "k2", "d", 256), "line break");
}

TEST(IniWrite, KeepsPermissionsAndLeavesNoTemporaryFile) {
  TemporaryFolder folder;
  const auto file = folder / "Ressona.ini";
  WriteBytes(file, "[s]\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteIniString(file, "s", "k", "v"));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "Ressona.ini" || name == ".Ressona.ini.lock") << name;
  }
}

TEST(IniWrite, RootKeepsTheOwnerOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can write a file it does not own";
  TemporaryFolder folder;
  const auto file = folder / "Ressona.ini";
  WriteBytes(file, "[s]\r\n");
  ASSERT_TRUE(test::GiveToUnprivilegedUser(file));
  ASSERT_TRUE(WriteIniString(file, "s", "k", "v"));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, test::kNobody);
  EXPECT_EQ(info.st_gid, test::kNobody);
}

TEST(IniWrite, WritesThroughASymbolicLink) {
  TemporaryFolder folder;
  const auto real = folder / "real.ini";
  const auto link = folder / "Ressona.ini";
  WriteBytes(real, "[s]\r\n");
  fs::create_symlink(real, link);
  ASSERT_TRUE(WriteIniString(link, "s", "k", "v"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "[s]\r\nk=v\r\n");
}

TEST(IniWriteFailure, MissingFolderIsNotCreated) {
  TemporaryFolder folder;
  EXPECT_FALSE(WriteIniString(folder / "missing" / "Ressona.ini", "s", "k", "v"));
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(IniWriteFailure, DirectoryInTheFilesPlace) {
  TemporaryFolder folder;
  fs::create_directory(folder / "Ressona.ini");
  EXPECT_FALSE(WriteIniString(folder / "Ressona.ini", "s", "k", "v"));
  EXPECT_TRUE(fs::is_directory(folder / "Ressona.ini"));
}

// Permission bits do not stop root, so these run as an ordinary user when the tests run as root.
class IniWritePermissions : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(file_, kBefore);
    ASSERT_TRUE(test::GiveToUnprivilegedUser(folder_.Path()));
    ASSERT_TRUE(test::GiveToUnprivilegedUser(file_));
  }

  void ExpectWriteRefused() {
    const std::optional<bool> refused =
        test::RunUnprivileged([&] { return !WriteIniString(file_, "s", "k", "new"); });
    if (!refused) GTEST_SKIP() << "running as root and cannot drop to an ordinary user";
    EXPECT_TRUE(*refused);
    EXPECT_EQ(ReadBytes(file_), kBefore);
    EXPECT_FALSE(fs::exists(folder_ / ".Ressona.ini.tmp"));
  }

  const std::string kBefore = "[s]\r\nk=old\r\n";
  TemporaryFolder folder_;
  fs::path file_ = folder_ / "Ressona.ini";
};

TEST_F(IniWritePermissions, ReadOnlyFileInWritableFolder) {
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectWriteRefused();
}

TEST_F(IniWritePermissions, ReadOnlyFolderWithoutLockFile) {
  fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectWriteRefused();
}

TEST_F(IniWritePermissions, ReadOnlyFolderWithLockFileFromEarlierWrite) {
  // Root makes the lock file here: an ordinary user must still be able to take the lock.
  ASSERT_TRUE(WriteIniString(file_, "s", "k", "old"));
  fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectWriteRefused();
}

}  // namespace
}  // namespace ressona
