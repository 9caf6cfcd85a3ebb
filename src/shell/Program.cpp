#include "shell/Program.h"

#include "extras/FollowReading.h"
#include "extras/TrayMenu.h"
#include "extras/UnitDesaAudio.h"
#include "extras/UnitPreferencies.h"
#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

Program::Program(Platform& platform)
    : platform(platform), Application(platform), UPCTV(platform.library()), Sintetitzadors(UPCTV),
      Voice(*this),
      Follow(std::make_unique<FollowReading>(*this)),
      Audio(*this) {}

Program::~Program() {
  // The chooser goes first: the facade must not reach it once it is gone.
  Sintetitzadors.SetChooser(nullptr);
  // The icon's menu and the follower act on the main window: they go before it.
  Tray.reset();
  Follow.reset();
  FormDesaAudio.reset();
  FormEscollirSintetitzador.reset();
  AboutBox.reset();
  FormPrincipal.reset();
}

}  // namespace ressona
