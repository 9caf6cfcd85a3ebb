// The interface language: the main window's menu sets it, and its captions follow it.
#include <array>

#include "core/HotKeyText.h"
#include "shell/Settings.h"
#include "shell/UnitRessona.h"

namespace ressona {

void TFormPrincipal::MenuCatalaClick() { SetLanguage(false); }

void TFormPrincipal::MenuCastellanoClick() { SetLanguage(true); }

void TFormPrincipal::SetLanguage(bool castellano) {
  MenuCatala.SetChecked(!castellano);
  MenuCastellano.SetChecked(castellano);
  program_.platform.profile().WriteString(settings::kOwnFile, settings::kSectionOptions,
                                          settings::kKeyLanguage,
                                          castellano ? settings::kCastella : settings::kCatala);
  program_.Language.Set(castellano);
  ApplyCaptions();
}

void TFormPrincipal::ApplyCaptions() {
  using Caption = TwoLanguageText;
  const InterfaceLanguage& pick = program_.Language;
  MenuLlenguatge.SetCaption(pick({"&Llenguatge", "&Lenguaje"}));
  MenuOpcions.SetCaption(pick({"&Opcions", "&Opciones"}));
  MenuPreferencies.SetCaption(pick({"&Prefer\xE8ncies...", "&Preferencias..."}));
  MenuPausa.SetCaption(pick({"Pa&usa o continua", "Pa&usa o contin\xFA" "a"}));
  MenuDesaAudio.SetCaption(pick({"&Desa com a \xE0udio...", "&Guardar como audio..."}));
  const std::array<std::pair<ui::Control*, Caption>, 17> controls = {{
      {&LabelText, {"Text a ressona:", "Texto a leer:"}},
      {&ButtonRessona, {"Ressona", "Leer"}},
      {&ButtonParar, {"Parar", "Parar"}},
      {&ButtonSintetitzador, {"Veu...", "Voz..."}},
      {&ButtonNoMolestar, {"No molestar", "No molestar"}},
      {&ButtonAbout, {"Parlant de...", "Cr\xE9" "ditos..."}},
      {&ButtonSortir, {"Sortir", "Salir"}},
      {&CheckBoxF7, {"F7 llegeix tot", "F7 Leer todo"}},
      {&CheckBoxF8, {"F8 llegeix lo seleccionat", "F8 Leer lo seleccionado"}},
      {&CheckBoxF9, {"F9 llegeix lo de la carpeta", "F9 Leer lo del portapapeles"}},
      {&CheckBoxF10, {"F10 Llegeix paraula per paraula", "F10 Leer palabra por palabra"}},
      {&LabelPararLectura, {"F11 parar la lectura", "F11 Parar la lectura"}},
      {&CheckBoxLlegeixDirectamentLaCarpeta,
       {"Quan es copia un text a la carpeta el llegeix directament",
        "Cuando se copia un texto en el portapapeles se lee directamente"}},
      {&CheckBoxLletres,
       {"Llegeix les lletres al pr\xE8mer el teclat", "Leer las letras al pulsar en el teclado"}},
      {&CheckBoxEspai,
       {"Llegeix la paraula al pr\xE8mer espai ( )", "Leer la palabra al pulsar espacio ( )"}},
      {&CheckBoxPunt,
       {"Llegeix la frase al pr\xE8mer punt (.)", "Leer la frase al pulsar punto (.)"}},
      {&CheckBoxLlegeixLoSeleccionatALaixecarElClic,
       {"Llegeix lo seleccionat a l'aixecar el clic", "Leer lo seleccionado al levantar el clic"}},
  }};
  for (const auto& [control, caption] : controls) control->SetCaption(pick(caption));
  MemoTextARessona.SetAccessibleName(pick({"Text a ressona", "Texto a leer"}));
  // A hot key the user gave another key is named by its own key in place of the F-key; one
  // left without a key by no key at all.
  const Preferences designed;
  const std::pair<ui::Control*, HotKeyAction> hotKeyCaptions[] = {
      {&CheckBoxF7, HotKeyAction::ReadDocument}, {&CheckBoxF8, HotKeyAction::ReadSelection},
      {&CheckBoxF9, HotKeyAction::ReadClipboard}, {&CheckBoxF10, HotKeyAction::WordByWord},
      {&LabelPararLectura, HotKeyAction::Stop}};
  for (const auto& [control, action] : hotKeyCaptions) {
    const HotKey& key = program_.preferences.Key(action);
    if (key == designed.Key(action)) continue;
    const std::string name = HotKeyText(key);
    const std::string rest = control->Caption().substr(control->Caption().find(' ') + 1);
    control->SetCaption(name.empty() ? rest : name + " " + rest);
  }
}

}  // namespace ressona
