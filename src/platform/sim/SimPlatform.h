#pragma once
#include <string>

#include "platform/Platform.h"
#include "platform/sim/FakeSapi4.h"
#include "platform/sim/FakeSpeechVoice.h"
#include "platform/sim/SimBusName.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimFormHost.h"
#include "platform/sim/SimInput.h"
#include "platform/sim/SimInputHook.h"
#include "platform/sim/SimKeyGrab.h"
#include "platform/sim/SimLibrary.h"
#include "platform/sim/SimLoop.h"
#include "platform/sim/SimProfile.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimSpeechFile.h"
#include "platform/sim/SimStartLock.h"
#include "platform/sim/SimTrayIcon.h"
#include "platform/sim/SimFocusedText.h"
#include "platform/sim/SimWorld.h"

namespace ressona::sim {

// One copy of the program standing on a simulated world. Journal lines it causes carry its
// name. Two copies on one world share the desktop, the clipboard, the keyboard, the
// libraries and the settings folder; each has its own loop, voice, SAPI 4 and shell.
class SimPlatform : public Platform {
 public:
  explicit SimPlatform(SimWorld& world, std::string copyName = "A");
  ~SimPlatform() override;
  SimPlatform(const SimPlatform&) = delete;
  SimPlatform& operator=(const SimPlatform&) = delete;

  Clock& clock() override { return clock_; }
  EventLoop& loop() override { return loop_; }
  Desktop& desktop() override { return desktop_; }
  FormHost& forms() override { return formHost_; }
  Clipboard& clipboard() override { return clipboard_; }
  Input& input() override { return input_; }
  InputHook& inputHook() override { return inputHook_; }
  KeyGrab& keyGrab() override { return keyGrab_; }
  Profile& profile() override { return profile_; }
  Library& library() override { return library_; }
  FileSystem& files() override { return fileSystem_; }
  SpeechVoice& speechVoice() override { return voice_; }
  SpeechFile& speechFile() override { return speechFile_; }
  Sapi4& sapi4() override { return sapi4_; }
  Shell& shell() override { return shell_; }
  TrayIcon& trayIcon() override { return trayIcon_; }
  FocusedText& focusedText() override { return focusedText_; }
  StartLock& startLock() override { return startLock_; }
  BusName& busName() override { return busName_; }

  const std::string& Name() const { return name_; }
  SimWorld& world() { return world_; }
  FakeSpeechVoice& voice() { return voice_; }
  SimSpeechFile& speechFileFake() { return speechFile_; }
  FakeSapi4& sapi4Fake() { return sapi4_; }
  SimShell& shellFake() { return shell_; }
  SimTrayIcon& trayFake() { return trayIcon_; }
  SimFocusedText& focusedTextFake() { return focusedText_; }
  SimClipboard& clipboardFake() { return clipboard_; }
  SimFormHost& formHost() { return formHost_; }
  SimFileSystem& fileSystem() { return fileSystem_; }
  SimInputHook& hookFake() { return inputHook_; }
  SimKeyGrab& keyGrabFake() { return keyGrab_; }

 private:
  SimWorld& world_;
  std::string name_;
  // The loop is made first and destroyed last: the pieces below cancel their events on it.
  SimLoop loop_;
  SimClock clock_;
  SimDesktop desktop_;
  SimFormHost formHost_;
  SimClipboard clipboard_;
  SimInput input_;
  SimInputHook inputHook_;
  SimKeyGrab keyGrab_;
  SimProfile profile_;
  SimLibrary library_;
  SimFileSystem fileSystem_;
  FakeSpeechVoice voice_;
  SimSpeechFile speechFile_;
  FakeSapi4 sapi4_;
  SimShell shell_;
  SimTrayIcon trayIcon_;
  SimFocusedText focusedText_{world_};
  SimStartLock startLock_;
  SimBusName busName_{world_};
};

}  // namespace ressona::sim
