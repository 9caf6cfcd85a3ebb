#pragma once
// The window manager of the tests that need one: openbox, with a settings folder of the
// test's own. The test's thread starts it and ends it.
#include <filesystem>

#include "support/ChildProcess.h"

namespace ressona::e2e {

class WindowManager {
 public:
  static constexpr const char* kProgram = "/usr/bin/openbox";
  static bool Installed() { return std::filesystem::exists(kProgram); }

  explicit WindowManager(const std::filesystem::path& settingsFolder);
  // Ended gently, so that it takes its properties off the root window before the next test.
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  test::ChildProcess process_;
};

}  // namespace ressona::e2e
