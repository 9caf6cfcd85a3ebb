#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it (read-only
// folders too) when the owner goes. Any thread.
#include <filesystem>
#include <string>

namespace ressona::test {

class TemporaryFolder {
 public:
  // Made at once, named `prefix` and a unique ending, under `base` (the system's temporary
  // folder when empty). Throws std::runtime_error when it cannot be made.
  explicit TemporaryFolder(const std::string& prefix = "ressona-test",
                           const std::filesystem::path& base = {});
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace ressona::test
