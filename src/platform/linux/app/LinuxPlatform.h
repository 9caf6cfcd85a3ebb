#pragma once
#include <QApplication>

#include <memory>

#include "DesktopShell.h"
#include "LocalFileSystem.h"
#include "QtEventLoop.h"
#include "QtFormHost.h"
#include "QtTrayIcon.h"
#include "SteadyClock.h"
#include "atspi/AtspiFocusedText.h"
#include "dbus/QtBusName.h"
#include "platform/Platform.h"
#include "platform/profile/FileStartLock.h"
#include "platform/profile/ProfileFolder.h"
#include "speech/EspeakSapi4.h"
#include "speech/EspeakSpeechFile.h"
#include "speech/SystemSpeechVoice.h"
#include "wayland/ClipboardChoice.h"
#include "x11/DynamicLibrary.h"
#include "x11/HookLibrary.h"
#include "x11/WindowMessages.h"
#include "x11/X11Desktop.h"
#include "x11/X11KeyGrab.h"
#include "x11/XTestInput.h"

namespace ressona::linux_ground {

// What a user is told, on standard error, when no X display can be reached.
constexpr const char* kNoDisplayMessage =
    "ressona: no X display (set DISPLAY, or start it with the run script)\n";

// The real desktop under one running copy: Qt widgets on X11, espeak-ng speech. Made on
// the thread that becomes the UI thread; needs an X display.
class LinuxPlatform : public Platform {
 public:
  // argc and argv as main got them; Qt takes its own options out of them. When Qt cannot
  // connect to the X display, prints kNoDisplayMessage and ends the process with exit code 1.
  LinuxPlatform(int& argc, char** argv);
  ~LinuxPlatform() override;
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  Clock& clock() override { return clock_; }
  EventLoop& loop() override { return loop_; }
  Desktop& desktop() override { return desktop_; }
  FormHost& forms() override { return forms_; }
  Clipboard& clipboard() override { return *clipboard_; }
  Input& input() override { return input_; }
  InputHook& inputHook() override { return hook_; }
  KeyGrab& keyGrab() override { return keyGrab_; }
  Profile& profile() override { return profile_; }
  Library& library() override { return library_; }
  FileSystem& files() override { return files_; }
  SpeechVoice& speechVoice() override { return voice_; }
  SpeechFile& speechFile() override { return speechFile_; }
  Sapi4& sapi4() override { return sapi4_; }
  Shell& shell() override { return shell_; }
  TrayIcon& trayIcon() override { return trayIcon_; }
  StartLock& startLock() override { return startLock_; }
  FocusedText& focusedText() override { return focusedText_; }
  BusName& busName() override { return busName_; }

 private:
  // Chooses Qt's X11 platform before the application is made: every piece below speaks X11.
  // Also stands ready for Qt failing to connect while the application is made.
  struct UseX11 {
    UseX11();
  };

  UseX11 useX11_;
  // Made first and destroyed last: every piece below is a Qt or X11 client.
  QApplication application_;
  WindowMessages messages_;
  QtEventLoop loop_;
  SteadyClock clock_;
  // Before the forms: their memos paste through it. In a Wayland session, the compositor's
  // own where it offers data-control (ChooseClipboard).
  std::unique_ptr<Clipboard> clipboard_;
  QtFormHost forms_;
  X11Desktop desktop_;
  XTestInput input_;
  HookLibrary hook_;
  X11KeyGrab keyGrab_;
  ProfileFolder profile_;
  FileStartLock startLock_;
  DynamicLibrary library_;
  LocalFileSystem files_;
  // Its engine thread posts to the loop, so it goes before the loop does.
  SystemSpeechVoice voice_;
  EspeakSpeechFile speechFile_;
  EspeakSapi4 sapi4_;
  DesktopShell shell_;
  QtTrayIcon trayIcon_;
  AtspiFocusedText focusedText_;
  QtBusName busName_;
};

}  // namespace ressona::linux_ground
