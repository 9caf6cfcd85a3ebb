#pragma once
// The program reading from featherpad under a window manager, with settings of Ressona.ini
// written before it starts: the fixture of the tests of the hot keys, the interrupt and the
// clipboard preferences.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Editor.h"
#include "RessonaTest.h"
#include "SpokenLength.h"
#include "UserActions.h"
#include "WindowManager.h"

namespace ressona::e2e {

struct IniSetting {
  const char* section;
  const char* key;
  const char* value;
};

class EditorReading : public RessonaTest {
 protected:
  static constexpr const char* kSpeech = "speech";
  static constexpr const char* kDocument = "Avui plou molt a Barcelona.\nBona nit a tothom.";

  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* tool : {kFeatherpad.needs, WindowManager::kProgram, "/usr/bin/espeak-ng",
                             "/usr/bin/xclip"})
      if (!std::filesystem::exists(tool)) GTEST_SKIP() << "needs " << tool;
    windowManager_.emplace(Folder() / "wm");
    ASSERT_TRUE(WaitUntil([this] { return Display().WindowManagerRunning(); }))
        << "the window manager did not start";
  }

  void TearDown() override {
    editor_.reset();
    RessonaTest::TearDown();
    windowManager_.reset();
  }

  // Starts the program with `settings` and the Catalan male voice, then the editor on the
  // document with the keyboard and the caret at the document's start.
  void StartReading(const std::vector<IniSetting>& settings) {
    for (const IniSetting& s : settings) ChangeSetting("Ressona.ini", s.section, s.key, s.value);
    Start({"/S:U", "/I:C", "/L:1", "/SN:"}, kSpeech);
    WaitForMainWindow();
    const std::filesystem::path document = Folder() / "document.txt";
    std::ofstream(document, std::ios::binary) << kDocument;
    editor_.emplace(kFeatherpad, document, Folder() / "editor", accessible_);
    std::optional<WindowId> window =
        Display().WaitForWindow(editor_->WindowPattern(), kPatience, true);
    ASSERT_TRUE(window) << "featherpad did not open the document";
    Activate(*window);
    PressKeys({"ctrl+Home"});
    // The start-up request's blank has been said.
    WaitForSpeechEnd(Wav(kSpeech), 0, std::chrono::seconds(3));
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // The editor joins the accessibility bus of the environment.
  bool accessible_ = false;

  // Waits for speech after `heardBefore` and for its end; its length in seconds, 0 when
  // nothing came within `limit`.
  double SpokenAfter(std::size_t heardBefore, std::chrono::milliseconds limit = kPatience) {
    if (!WaitUntil([&] { return Heard() > heardBefore; }, limit)) return 0;
    return SpokenSeconds(WaitForSpeechEnd(Wav(kSpeech), heardBefore, kPatience), heardBefore);
  }

 private:
  std::optional<WindowManager> windowManager_;
  std::optional<Editor> editor_;
};

}  // namespace ressona::e2e
