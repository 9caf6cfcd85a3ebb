// Where the desktop lets the program watch and drive only some applications, the user is told
// once, instead of finding the hot keys and echoes silent in the others.
#include "shell/UnitRessona.h"

namespace ressona {

namespace {

constexpr const char* kCatalan =
    "Aquesta sessi\xF3 \xE9s Wayland: Ressona nom\xE9s pot llegir de les aplicacions X11. "
    "A les altres aplicacions, les tecles F7 a F11, el ress\xF2 de les lletres i la lectura "
    "del que se selecciona no funcionen. Ressona llegeix igualment el text de la seva finestra "
    "i el que li arriba per la l\xEDnia d'ordres.";
constexpr const char* kCastilian =
    "Esta sesi\xF3n es Wayland: Ressona s\xF3lo puede leer de las aplicaciones X11. "
    "En las dem\xE1s aplicaciones, las teclas F7 a F11, el eco de las letras y la lectura "
    "de lo seleccionado no funcionan. Ressona lee igualmente el texto de su ventana "
    "y lo que le llega por la l\xEDnea de \xF3rdenes.";

}  // namespace

void TFormPrincipal::WarnOfApplicationsOutOfReach() {
  if (!program_.platform.desktop().SomeApplicationsOutOfReach()) return;
  program_.platform.shell().ShowNotice(program_.Language(kCatalan, kCastilian));
}

}  // namespace ressona
