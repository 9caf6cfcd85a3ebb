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

#include "ChildProcess.h"
#include "Speech.h"
#include "XDisplay.h"

namespace ressona::e2e {

// A point in the main window's 328 x 524 client area: the middle of a control.
struct Spot {
  int x, y;
};
constexpr int kMainClientHeight = 524;
constexpr Spot kButtonVeu{277, 204};
constexpr Spot kButtonSortir{277, 236};
constexpr Spot kCheckBoxLletres{40, 424};

// xdotool takes window names as extended regular expressions.
constexpr const char* kMainWindow = "Ressona - Projecte Tramuc 2006 - http://www\\.tramuc\\.org";
constexpr const char* kVoiceDialog = "^Ressona - Escollir Sintetitzador - ";

// Generous, so that a slow machine passes; every wait ends well before the test's time-out.
constexpr std::chrono::seconds kPatience(20);

// Polls `condition` until it holds (true) or `limit` has passed (false).
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

class RessonaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts `program` with `request` as its arguments, the test's settings folder and its
  // speech written to Wav(wavName).
  ChildProcess& Start(const std::vector<std::string>& request, const std::string& wavName,
                      const std::filesystem::path& program = RESSONA_PROGRAM);
  std::filesystem::path Wav(const std::string& name) const { return folder_ / (name + ".wav"); }
  std::filesystem::path Folder() const { return folder_; }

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
  std::filesystem::path folder_;
  std::optional<XDisplay> display_;
  std::vector<std::unique_ptr<ChildProcess>> started_;
};

}  // namespace ressona::e2e
