// The profile-string functions on the files the program really reads: a settings file of 200
// keys, and the shared file that hands a 64 000-character request to the running copy. The
// peer of a read is reading the whole file into memory with std::ifstream; the peer of a write
// is the plain crash-safe save of the same bytes (new file, fsync, rename over the old one).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Benchmarks.h"
#include "Peers.h"
#include "support/TemporaryFolder.h"
#include "SampleText.h"
#include "platform/profile/IniFile.h"

namespace ressona::bench {

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 4;
constexpr int kKeysPerSection = 50;
constexpr const char* kRequestSection = "LLEGEIX";
constexpr const char* kRequestKey = "RESSONA";

// A folder of its own holding both files, removed when the benchmarks end.
class IniFolder {
 public:
  IniFolder() {
    std::string settings;
    for (int section = 0; section < kSections; ++section) {
      settings += "[SECCIO" + std::to_string(section) + "]\r\n";
      for (int key = 0; key < kKeysPerSection; ++key)
        settings += "Clau" + std::to_string(key) + "=Valor de la clau n\xFAmero " +
                    std::to_string(section * kKeysPerSection + key) + "\r\n";
      settings += "\r\n";
    }
    Write(Settings(), settings);
    request_ = "/I:C /L:1 " + CatalanProse(kRequestChars - 1 - 10);
    Write(Shared(),
          "[" + std::string(kRequestSection) + "]\r\n" + kRequestKey + "=" + request_ + "\r\n");
  }
  IniFolder(const IniFolder&) = delete;
  IniFolder& operator=(const IniFolder&) = delete;

  fs::path Settings() const { return folder_ / "Ressona.ini"; }
  fs::path Shared() const { return folder_ / "vezurevedadazu.ini"; }
  fs::path Scratch() const { return folder_ / "scratch.ini"; }
  const std::string& Request() const { return request_; }

 private:
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  test::TemporaryFolder folder_{"ressona-bench"};
  std::string request_;
};

IniFolder& Folder() {
  static IniFolder folder;
  return folder;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

bool SaveWhole(const fs::path& file, const std::string& bytes) {
  const fs::path temporary = file.string() + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 ::fsync(fd) == 0;
  return ::close(fd) == 0 && written && ::rename(temporary.c_str(), file.c_str()) == 0;
}

struct Read {
  const char* name;
  fs::path (IniFolder::*file)() const;
  std::string section;
  std::string key;
  std::size_t size;
};

}  // namespace

void RegisterIniBenchmarks() {
  const std::string lastSection = "SECCIO" + std::to_string(kSections - 1);
  const std::string lastKey = "Clau" + std::to_string(kKeysPerSection - 1);
  const Read reads[] = {
      {"ReadIniString/first_of_200_keys", &IniFolder::Settings, "SECCIO0", "Clau0", 50},
      {"ReadIniString/last_of_200_keys", &IniFolder::Settings, lastSection, lastKey, 50},
      {"ReadIniString/64000char_request", &IniFolder::Shared, kRequestSection, kRequestKey,
       kRequestChars},
  };
  for (const Read& read : reads) {
    const std::string peerName = read.file == &IniFolder::Settings
                                     ? "ifstream_whole_file/200_keys"
                                     : "ifstream_whole_file/64000char_request";
    auto ours = [read](benchmark::State& state) {
      const fs::path file = (Folder().*read.file)();
      // A key the fixture lacks would time the search for a missing key instead.
      if (ReadIniString(file, read.section, read.key, "", read.size).empty())
        state.SkipWithError("the key is not in the file");
      for (auto _ : state)
        benchmark::DoNotOptimize(ReadIniString(file, read.section, read.key, "", read.size).size());
    };
    auto peer = [read](benchmark::State& state) {
      const fs::path file = (Folder().*read.file)();
      for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(file).size());
    };
    RegisterWithPeer(read.name, ours, peerName, peer);
  }

  auto write = [](benchmark::State& state) {
    const fs::path file = Folder().Shared();
    std::string request = Folder().Request();
    for (auto _ : state) {
      // A different byte each time, so every write changes the file.
      request.back() = request.back() == 'a' ? 'b' : 'a';
      if (!WriteIniString(file, kRequestSection, kRequestKey, request)) {
        state.SkipWithError("WriteIniString failed");
        break;
      }
    }
  };
  auto save = [](benchmark::State& state) {
    const std::string bytes = ReadWhole(Folder().Shared());
    for (auto _ : state) {
      if (!SaveWhole(Folder().Scratch(), bytes)) {
        state.SkipWithError("the save failed");
        break;
      }
    }
  };
  RegisterWithPeer("WriteIniString/64000char_request", write, "fsync_rename_save/64000char_request",
                   save);
}

}  // namespace ressona::bench
