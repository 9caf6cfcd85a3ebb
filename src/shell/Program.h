#pragma once
// Everything one running copy of the program holds from start to end: its windows, the
// engine state, and the values that live beside the main window.
#include <cstdint>
#include <memory>
#include <string>

#include "extras/AudioExport.h"
#include "extras/Preferences.h"
#include "extras/VoiceControls.h"
#include "platform/Platform.h"
#include "speech/UnitSintetitzadorsTramuc.h"
#include "speech/UnitUPCTV.h"
#include "ui/Application.h"

namespace ressona {

class TFormPrincipal;
class TAboutBox;
class TFormEscollirSintetitzador;
class TrayMenu;
class FollowReading;
class TFormDesaAudio;
class TFormPreferencies;

struct Program {
  explicit Program(Platform& platform);
  ~Program();

  Platform& platform;
  ui::Application Application;

  std::string RequestText;       // the joined command line; later the request being processed
  bool SwitchSN = false;         // this start's command line held "/SN:"
  // This start could not store its request in the shared file (another writer kept it
  // locked): it reads the request it holds instead of one stored before it.
  bool RequestUnstored = false;
  std::int32_t CurrentSpeed = 100;
  std::int32_t WordPause = 5;    // tenths of a second between two words
  WindowHandle NextClipboardViewer = 0;

  UnitUPCTV UPCTV;
  SintetitzadorsTramuc Sintetitzadors;

  std::unique_ptr<TFormPrincipal> FormPrincipal;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TFormEscollirSintetitzador> FormEscollirSintetitzador;

  // Beyond the original program.
  Preferences Preferencies;
  std::unique_ptr<TFormPreferencies> FormPreferencies;
  VoiceControls Voice;
  std::unique_ptr<TrayMenu> Tray;  // while the tray icon is shown
  std::unique_ptr<FollowReading> Follow;
  AudioExport Audio;
  std::unique_ptr<TFormDesaAudio> FormDesaAudio;  // the window of the last save as audio
};

}  // namespace ressona
