#include "SampleText.h"

namespace ressona::bench {

namespace {

// Split literals keep a hex escape from swallowing the letter after it.
constexpr const char* kParagraph =
    "Bon dia! S\xF3"
    "c Ressona, i llegeixo en veu alta el text que em doneu. "
    "La \x93"
    "cam\xED"
    "\x94 de l'aplicaci\xF3 \xE9"
    "s senzilla: "
    "escriviu una frase, premeu el bot\xF3 i escolteu-la. Al pa\xEDs hi ha "
    "col\xB7"
    "legis, pla\xE7"
    "es i carrers on la gent parla catal\xE0 i castell\xE0; "
    "l'entrada costa 5 \x80 \x96 o menys \x97 i els \x91"
    "nens\x92 no paguen. "
    "Per\xF2 aix\xF2 no \xE9"
    "s tot: tamb\xE9 llegeixo el que copieu. ";

}  // namespace

std::string CatalanProse(std::size_t chars) {
  const std::string paragraph = kParagraph;
  std::string text;
  text.reserve(chars + paragraph.size());
  while (text.size() < chars) text += paragraph;
  text.resize(chars);
  return text;
}

}  // namespace ressona::bench
