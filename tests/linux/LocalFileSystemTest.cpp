// Reading the files that requests name, from the disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <optional>
#include <string>

#include "app/LocalFileSystem.h"
#include "support/TemporaryFolder.h"

namespace ressona::linux_ground {
namespace {

class LocalFileSystemTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& utf8Name, const std::string& bytes) {
    std::ofstream(folder_ / utf8Name, std::ios::binary) << bytes;
    return (folder_ / utf8Name).string();
  }

  test::TemporaryFolder folder_{"ressona-files"};
  LocalFileSystem files_;
};

TEST_F(LocalFileSystemTest, ReadsTheBytesAsTheyAre) {
  const std::string bytes("L\xEDnia\r\n\0\xFF\x80 fi", 13);
  EXPECT_EQ(files_.ReadFile(Write("text.txt", bytes)), bytes);
  EXPECT_EQ(files_.ReadFile(Write("empty.txt", "")), std::string());
  std::string big(300000, 'x');
  EXPECT_EQ(files_.ReadFile(Write("big.txt", big)), big);
}

TEST_F(LocalFileSystemTest, WindowsNameFindsTheUtf8FileName) {
  Write("can\xC3\xA7\xC3\xB3.txt", "la la");  // "cançó.txt" on disk
  EXPECT_EQ(files_.ReadFile((folder_ / "can\xE7\xF3.txt").string()), "la la");
}

TEST_F(LocalFileSystemTest, GivenNameIsTakenByItsBytes) {
  const std::string cyrillic = Write("\xD0\xB4\xD0\xB0.txt", "da");
  const std::string latin1 = Write("can\xE7\xF3.txt", "bytes");  // not UTF-8 on disk
  EXPECT_EQ(files_.ReadFileByGivenName(cyrillic), "da");
  EXPECT_EQ(files_.ReadFileByGivenName(latin1), "bytes");
  EXPECT_EQ(files_.ReadFileByGivenName("/dev/null"), std::nullopt);
  EXPECT_EQ(files_.ReadFileByGivenName(""), std::nullopt);
}

TEST_F(LocalFileSystemTest, RelativeNameIsFoundFromTheCurrentFolder) {
  Write("relative.txt", "aqu\xED");
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  std::optional<std::string> read = files_.ReadFile("relative.txt");
  std::filesystem::current_path(previous);
  EXPECT_EQ(read, "aqu\xED");
}

TEST_F(LocalFileSystemTest, NothingForWhatCannotBeRead) {
  std::filesystem::create_directory(folder_ / "folder");
  EXPECT_EQ(files_.ReadFile((folder_ / "missing.txt").string()), std::nullopt);
  EXPECT_EQ(files_.ReadFile((folder_ / "folder").string()), std::nullopt);
  EXPECT_EQ(files_.ReadFile(""), std::nullopt);
  EXPECT_EQ(files_.ReadFile("/dev/null"), std::nullopt) << "a device is not a file of no text";
}

TEST_F(LocalFileSystemTest, SizeLimitIsInclusive) {
  const std::string limit(FileSystem::kMaxFileSize, 'x');
  EXPECT_EQ(files_.ReadFile(Write("limit.txt", limit)), limit);
  EXPECT_EQ(files_.ReadFile(Write("over.txt", limit + 'x')), std::nullopt);
}

TEST_F(LocalFileSystemTest, FifoWithNoWriterIsRefusedAtOnce) {
  const std::string fifo = (folder_ / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return files_.ReadFile(fifo); });
  if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    // Set the blocked reader free so that the test can end.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    ADD_FAILURE() << "reading the FIFO waited for a writer";
  }
  EXPECT_EQ(read.get(), std::nullopt);
}

}  // namespace
}  // namespace ressona::linux_ground
