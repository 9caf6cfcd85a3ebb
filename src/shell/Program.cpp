#include "shell/Program.h"

#include "extras/Extras.h"
#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

Program::Program(Platform& platform)
    : platform(platform),
      Application(platform),
      Reading(platform.loop()),
      UPCTV(platform.library()),
      Upctv(UPCTV, platform.loop()),
      Sintetitzadors(Reading) {
  Reading.Register(tipus::UPCTV, Upctv);
}

Seam Program::ExtrasSeam() {
  return Seam{platform, Application, Reading, Language, preferences, Actions, *FormPrincipal};
}

void Program::MakeExtras() { extras = std::make_unique<Extras>(ExtrasSeam()); }

Program::~Program() {
  // The features act on the main window and the reading model: they go before both.
  extras.reset();
  FormEscollirSintetitzador.reset();
  AboutBox.reset();
  FormPrincipal.reset();
  Reading.Withdraw(tipus::UPCTV);
}

}  // namespace ressona
