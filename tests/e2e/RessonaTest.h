#pragma once
// The fixture of every end-to-end test: a fresh settings folder, the built program started as
// a user would, its speech in WAV files, and nothing left running afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Speech.h"
#include "XDisplay.h"
#include "support/ChildProcess.h"
#include "support/MainWindow.h"
#include "support/TemporaryFolder.h"
#include "support/WaitUntil.h"

namespace ressona::e2e {

using test::ChildProcess;
using test::RunTool;
using test::Spot;
using test::ToolResult;

// A caption as xdotool takes window names: an extended regular expression that matches every
// name containing it.
std::string NamePattern(const std::string& caption);
inline const std::string kMainWindow = NamePattern(test::kMainCaption);
constexpr const char* kVoiceDialog = "^Ressona - Escollir Sintetitzador - ";

// Generous, so that a slow machine passes; every wait ends well before the test's time-out.
constexpr std::chrono::seconds kPatience(20);

// Polls `condition` until it holds (true) or `limit` has passed (false).
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = kPatience) {
  return test::WaitUntil(condition, limit, std::chrono::milliseconds(50));
}

class RessonaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts `program` with `request` as its arguments, the test's settings folder and its
  // speech written to Wav(wavName).
  ChildProcess& Start(const std::vector<std::string>& request, const std::string& wavName,
                      const std::filesystem::path& program = RESSONA_PROGRAM);
  std::filesystem::path Wav(const std::string& name) const { return *folder_ / (name + ".wav"); }
  std::filesystem::path Folder() const { return folder_->Path(); }

  // A value of the settings folder's INI files, as ressona-ini reads and writes it
  // (Windows-1252).
  std::string Setting(const std::string& file, const std::string& section, const std::string& key);
  void ChangeSetting(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value);

  // The main window once its caption says the copy is up; fails the test if it does not come.
  WindowId WaitForMainWindow();
  // Opens the voice dialog with "Veu...", presses `keys` in it and returns the voice saved
  // in Ressona.ini once it differs from the one saved before.
  std::string ChooseVoice(WindowId mainWindow, const std::vector<std::string>& keys);
  // Clicks "Sortir" and waits for the program to end; its exit code, or nothing if it stays.
  std::optional<int> Quit(ChildProcess& program, WindowId mainWindow);

  XDisplay& Display() { return *display_; }

 private:
  std::optional<test::TemporaryFolder> folder_;
  std::optional<XDisplay> display_;
  std::vector<std::unique_ptr<ChildProcess>> started_;
};

}  // namespace ressona::e2e
