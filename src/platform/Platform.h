#pragma once
#include "platform/BusName.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/FocusedText.h"
#include "platform/FormHost.h"
#include "platform/Input.h"
#include "platform/InputHook.h"
#include "platform/KeyGrab.h"
#include "platform/Library.h"
#include "platform/Profile.h"
#include "platform/Sapi4.h"
#include "platform/Shell.h"
#include "platform/StartLock.h"
#include "platform/TrayIcon.h"
#include "platform/SpeechFile.h"
#include "platform/SpeechVoice.h"

namespace ressona {

// The ground under one running copy of the program.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual Clock& clock() = 0;
  virtual EventLoop& loop() = 0;
  virtual Desktop& desktop() = 0;
  virtual FormHost& forms() = 0;
  virtual Clipboard& clipboard() = 0;
  virtual Input& input() = 0;
  virtual InputHook& inputHook() = 0;
  virtual KeyGrab& keyGrab() = 0;
  virtual Profile& profile() = 0;
  virtual Library& library() = 0;
  virtual FileSystem& files() = 0;
  virtual SpeechVoice& speechVoice() = 0;
  virtual SpeechFile& speechFile() = 0;
  virtual Sapi4& sapi4() = 0;
  virtual Shell& shell() = 0;
  virtual TrayIcon& trayIcon() = 0;
  virtual StartLock& startLock() = 0;
  virtual FocusedText& focusedText() = 0;
  // A ground without a session bus keeps this one.
  virtual BusName& busName() { return noBusName_; }

 private:
  NoBusName noBusName_;
};

}  // namespace ressona
