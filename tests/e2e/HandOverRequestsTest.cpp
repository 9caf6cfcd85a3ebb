// What the running copy reads of the requests handed to it: every one of a burst, once, and
// files whose names Windows-1252 cannot hold.
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

// Counts the openings of the files of one folder, by name, as the system reports them.
class OpenWatch {
 public:
  explicit OpenWatch(const std::filesystem::path& folder)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0)
      throw std::runtime_error("cannot watch " + folder.string());
  }
  ~OpenWatch() { close(fd_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // How many times each file has been opened so far, by name.
  const std::map<std::string, int>& Opens() {
    alignas(inotify_event) char buffer[4096];
    ssize_t got;
    while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + got;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        if (event->len > 0) ++opens_[event->name];
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens_;
  }

 private:
  int fd_;
  std::map<std::string, int> opens_;
};

class HandOverRequestsTest : public RessonaTest {
 protected:
  std::filesystem::path Texts() {
    std::filesystem::path folder = Folder() / "texts";
    std::filesystem::create_directories(folder);
    return folder;
  }
  std::string MakeText(const std::string& name, const std::string& text) {
    std::filesystem::path file = Texts() / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  // A running copy that has answered a first hand-over, so that what showing its window
  // made it do is over.
  void StartRunningCopy() {
    Start({"/SN:"}, "running");
    WaitForMainWindow();
    ASSERT_EQ(Start({"/SN:"}, "settled").WaitForExit(kPatience), 0);
  }
};

TEST_F(HandOverRequestsTest, EveryRequestOfABurstOfStartsIsReadOnce) {
  constexpr int kStarts = 20;
  std::vector<std::string> files;
  for (int i = 0; i < kStarts; ++i)
    files.push_back(MakeText("text-" + std::to_string(i) + ".txt", "u"));
  StartRunningCopy();
  OpenWatch watch(Texts());

  std::vector<ChildProcess*> burst;
  for (int i = 0; i < kStarts; ++i)
    burst.push_back(&Start({"/SN:", "/F:" + files[i]}, "burst-" + std::to_string(i)));
  for (ChildProcess* start : burst) EXPECT_EQ(start->WaitForExit(kPatience), 0);

  // Each start ends only once the running copy has handled its request.
  std::map<std::string, int> opens = watch.Opens();
  for (int i = 0; i < kStarts; ++i) {
    const std::string name = "text-" + std::to_string(i) + ".txt";
    EXPECT_EQ(opens[name], 1) << name;
  }
}

TEST_F(HandOverRequestsTest, FilesNamedOutsideWindows1252AreOpened) {
  const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD1\x96\xD1\x82.txt";
  const std::string chinese = "\xE4\xBD\xA0\xE5\xA5\xBD.txt";
  const std::string first = MakeText(cyrillic, "Bon dia");
  const std::string handedOver = MakeText(chinese, "Bona nit");
  OpenWatch watch(Texts());

  Start({"/SN:", "/F:" + first}, "running");
  WaitForMainWindow();
  EXPECT_TRUE(WaitUntil([&] { return watch.Opens().contains(cyrillic); }))
      << "a first start did not open its file";

  EXPECT_EQ(Start({"/SN:", "/F:" + handedOver}, "second").WaitForExit(kPatience), 0);
  EXPECT_TRUE(watch.Opens().contains(chinese)) << "the running copy did not open the file";
}

}  // namespace
}  // namespace ressona::e2e
