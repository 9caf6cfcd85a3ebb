#pragma once
// All that a feature beyond the original program sees of the program: the ground, the
// application its windows belong to, the reading model, the interface language, the preferences, the action table and a narrow view of the
// main window. Each feature takes it at its making and keeps what it needs.
#include "core/Actions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowView.h"
#include "core/Preferences.h"
#include "platform/Platform.h"
#include "speech/ReadingModel.h"
#include "ui/Application.h"

namespace ressona {

struct Seam {
  Platform& platform;
  ui::Application& application;
  ReadingModel& reading;
  InterfaceLanguage& language;
  Preferences& preferences;
  ActionTable& actions;
  MainWindowView& window;
};

}  // namespace ressona
