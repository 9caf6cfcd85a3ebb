#pragma once
// The program's own forms on the real display, every other service simulated: the tests
// look at the windows without engines, settings or other applications of the real desktop.
#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {

// The simulated loop keeps the forms' timers still, so a picture cycle or a status timer
// never moves while a test looks. UI thread, after the QApplication exists.
class SimPlatformWithQtForms : public Platform {
 public:
  Clock& clock() override { return sim_.clock(); }
  EventLoop& loop() override { return sim_.loop(); }
  Desktop& desktop() override { return sim_.desktop(); }
  FormHost& forms() override { return host_; }
  Clipboard& clipboard() override { return sim_.clipboard(); }
  Input& input() override { return sim_.input(); }
  InputHook& inputHook() override { return sim_.inputHook(); }
  KeyGrab& keyGrab() override { return sim_.keyGrab(); }
  Profile& profile() override { return sim_.profile(); }
  Library& library() override { return sim_.library(); }
  FileSystem& files() override { return sim_.files(); }
  SpeechVoice& speechVoice() override { return sim_.speechVoice(); }
  SpeechFile& speechFile() override { return sim_.speechFile(); }
  Sapi4& sapi4() override { return sim_.sapi4(); }
  Shell& shell() override { return sim_.shell(); }
  TrayIcon& trayIcon() override { return sim_.trayIcon(); }
  StartLock& startLock() override { return sim_.startLock(); }
  FocusedText& focusedText() override { return sim_.focusedText(); }

 private:
  sim::SimWorld world_;
  sim::SimPlatform sim_{world_};
  WindowMessages ours_;
  QtEventLoop qtLoop_;
  X11Clipboard clipboard_{ours_, qtLoop_};
  QtFormHost host_{ours_, clipboard_};
};

}  // namespace ressona::linux_ground
