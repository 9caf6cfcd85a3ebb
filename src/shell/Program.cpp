#include "shell/Program.h"

#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

Program::Program(Platform& platform)
    : platform(platform), Application(platform), UPCTV(platform.library()), Sintetitzadors(UPCTV) {}

Program::~Program() {
  // The chooser goes first: the facade must not reach it once it is gone.
  Sintetitzadors.SetChooser(nullptr);
  FormEscollirSintetitzador.reset();
  AboutBox.reset();
  FormPrincipal.reset();
}

}  // namespace ressona
