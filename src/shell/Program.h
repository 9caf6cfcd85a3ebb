#pragma once
// Everything one running copy of the program holds from start to end: its windows, the
// reading model and its engines, the program's state (interface language, preferences,
// actions), the values that live beside the main window, and the features beyond the original.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Actions.h"
#include "core/InterfaceLanguage.h"
#include "core/Preferences.h"
#include "core/Seam.h"
#include "platform/Platform.h"
#include "speech/ReadingModel.h"
#include "speech/UnitSintetitzadorsTramuc.h"
#include "speech/UnitUPCTV.h"
#include "speech/UpctvDriver.h"
#include "ui/Application.h"

namespace ressona {

class TFormPrincipal;
class TAboutBox;
class TFormEscollirSintetitzador;
struct Extras;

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

  ReadingModel Reading;
  UnitUPCTV UPCTV;
  UpctvDriver Upctv;
  SintetitzadorsTramuc Sintetitzadors;

  InterfaceLanguage Language;
  Preferences preferences;
  ActionTable Actions;

  std::unique_ptr<TFormPrincipal> FormPrincipal;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TFormEscollirSintetitzador> FormEscollirSintetitzador;
  // Made with the main window, whose view they see.
  std::unique_ptr<Extras> extras;

  // What the features beyond the original see: the main window must have been made.
  Seam ExtrasSeam();
  // Makes the features beyond the original, on the main window made before.
  void MakeExtras();
};

}  // namespace ressona
