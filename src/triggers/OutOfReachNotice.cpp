// On a Wayland desktop the program reads other applications through the accessibility bus
// alone: the user is told once what works there and what does not, instead of finding the
// hot keys, the echoes or the clipboard silent in some applications.
#include <string>

#include "shell/UnitRessona.h"

namespace ressona {

namespace {

constexpr const char* kCatalan =
    "Aquesta sessi\xF3 \xE9s Wayland. Ressona llegeix de les aplicacions que ofereixen el seu "
    "text al bus d'accessibilitat, sense escriure-hi res: les tecles F7 a F11 funcionen a les "
    "aplicacions X11 i, a les altres, si a les dreceres de teclat de l'escriptori s'assignen a "
    "l'ordre ressonactl (per exemple, F7 a \"ressonactl F7\"); el ress\xF2 de les lletres, de la "
    "paraula i de la frase segueix el que s'hi escriu; i lo seleccionat es llegeix quan la "
    "selecci\xF3 queda quieta, no a l'aixecar el clic. De les aplicacions sense text accessible "
    "nom\xE9s es pot llegir lo que es copia. ";
constexpr const char* kCatalanEveryCopy =
    "La carpeta (F9 i la lectura de cada c\xF2pia) funciona com sempre.";
constexpr const char* kCatalanCopiesHandedOver =
    "La carpeta (F9 i la lectura de cada c\xF2pia) nom\xE9s funciona amb les c\xF2pies que "
    "l'escriptori passa a les aplicacions X11 (XWayland).";
constexpr const char* kCastilian =
    "Esta sesi\xF3n es Wayland. Ressona lee de las aplicaciones que ofrecen su texto al bus de "
    "accesibilidad, sin escribir nada en ellas: las teclas F7 a F11 funcionan en las "
    "aplicaciones X11 y, en las dem\xE1s, si en los atajos de teclado del escritorio se asignan "
    "a la orden ressonactl (por ejemplo, F7 a \"ressonactl F7\"); el eco de las letras, de la "
    "palabra y de la frase sigue lo que se escribe en ellas; y lo seleccionado se lee cuando la "
    "selecci\xF3n se queda quieta, no al levantar el clic. De las aplicaciones sin texto "
    "accesible s\xF3lo se puede leer lo que se copia. ";
constexpr const char* kCastilianEveryCopy =
    "El portapapeles (F9 y la lectura de cada copia) funciona como siempre.";
constexpr const char* kCastilianCopiesHandedOver =
    "El portapapeles (F9 y la lectura de cada copia) s\xF3lo funciona con las copias que el "
    "escritorio pasa a las aplicaciones X11 (XWayland).";

}  // namespace

void TFormPrincipal::WarnOfApplicationsOutOfReach() {
  if (!waylandSession_) return;
  // Where the compositor offers its clipboard (data-control), every copy is read as on X11.
  const bool everyCopy = program_.platform.clipboard().SeesEveryCopy();
  program_.platform.shell().ShowNotice(
      std::string(program_.Language(kCatalan, kCastilian)) +
      program_.Language(everyCopy ? kCatalanEveryCopy : kCatalanCopiesHandedOver,
                        everyCopy ? kCastilianEveryCopy : kCastilianCopiesHandedOver));
}

}  // namespace ressona
