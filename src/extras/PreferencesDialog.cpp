#include "extras/PreferencesDialog.h"

#include <initializer_list>

#include "core/HotKeyRules.h"
#include "core/HotKeyText.h"

namespace ressona {

namespace {

using ui::Rect;

struct Caption {
  const char* catala;
  const char* castellano;
};

// In the order of HotKeyAction.
constexpr std::array<Caption, static_cast<std::size_t>(HotKeyAction::Count)> kActionNames = {{
    {"Llegeix tot", "Leer todo"},
    {"Llegeix lo seleccionat", "Leer lo seleccionado"},
    {"Llegeix lo de la carpeta", "Leer lo del portapapeles"},
    {"Llegeix paraula per paraula", "Leer palabra por palabra"},
    {"Para la lectura", "Parar la lectura"},
    {"Pausa o continua", "Pausa o contin\xFA" "a"},
}};

constexpr int kHotKeysTop = 280;
constexpr int kHotKeyRow = 28;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

PreferencesDialog::PreferencesDialog(const Seam& seam)
    : ui::Form(seam.platform.forms(), seam.platform.loop(), "FormPreferencies"),
      LabelVeu(Add<ui::Label>(nullptr, "LabelVeu", Rect{8, 8, 404, 13})),
      LabelVelocitat(Add<ui::Label>(nullptr, "LabelVelocitat", Rect{8, 36, 80, 13})),
      TrackBarVelocitat(Add<ui::TrackBar>(nullptr, "TrackBarVelocitat", Rect{96, 28, 232, 30})),
      LabelTo(Add<ui::Label>(nullptr, "LabelTo", Rect{8, 72, 80, 13})),
      TrackBarTo(Add<ui::TrackBar>(nullptr, "TrackBarTo", Rect{96, 64, 232, 30})),
      LabelVolum(Add<ui::Label>(nullptr, "LabelVolum", Rect{8, 108, 80, 13})),
      TrackBarVolum(Add<ui::TrackBar>(nullptr, "TrackBarVolum", Rect{96, 100, 232, 30})),
      ButtonProva(Add<ui::Button>(nullptr, "ButtonProva", Rect{337, 64, 75, 25})),
      LabelSensePausa(Add<ui::Label>(nullptr, "LabelSensePausa", Rect{8, 136, 404, 13})),
      CheckBoxInterromp(Add<ui::CheckBox>(nullptr, "CheckBoxInterromp", Rect{8, 160, 404, 17})),
      CheckBoxConservaPortapapers(
          Add<ui::CheckBox>(nullptr, "CheckBoxConservaPortapapers", Rect{8, 184, 404, 17})),
      CheckBoxSegueixLectura(
          Add<ui::CheckBox>(nullptr, "CheckBoxSegueixLectura", Rect{8, 208, 404, 17})),
      CheckBoxIcona(Add<ui::CheckBox>(nullptr, "CheckBoxIcona", Rect{8, 232, 404, 17})),
      CheckBoxSenseTocar(Add<ui::CheckBox>(nullptr, "CheckBoxSenseTocar", Rect{8, 256, 404, 17})),
      LabelsTecla(),
      HotKeysTecla(),
      ButtonDAcord(Add<ui::Button>(nullptr, "ButtonDAcord", Rect{248, 456, 75, 25})),
      ButtonCancellar(Add<ui::Button>(nullptr, "ButtonCancellar", Rect{337, 456, 75, 25})),
      seam_(seam) {
  SetBorder(Border::Dialog);
  SetClientSize(420, 492);
  for (ui::TrackBar* bar : {&TrackBarVelocitat, &TrackBarTo}) {
    bar->SetRange(-10, 10);
    bar->SetFrequency(5);
  }
  TrackBarVolum.SetRange(0, 100);
  TrackBarVolum.SetPageSize(10);
  TrackBarVolum.SetFrequency(10);
  for (std::size_t i = 0; i < HotKeysTecla.size(); ++i) {
    const int top = kHotKeysTop + kHotKeyRow * static_cast<int>(i);
    const std::string n = std::to_string(i + 1);
    LabelsTecla[i] = &Add<ui::Label>(nullptr, "LabelTecla" + n, Rect{8, top + 4, 200, 13});
    HotKeysTecla[i] = &Add<ui::HotKeyEdit>(nullptr, "HotKeyTecla" + n, Rect{216, top, 196, 21});
  }
  int tab = 0;
  const std::initializer_list<ui::Control*> voiceAndSwitches = {
      &TrackBarVelocitat, &TrackBarTo, &TrackBarVolum, &ButtonProva,
      &CheckBoxInterromp, &CheckBoxConservaPortapapers, &CheckBoxSegueixLectura, &CheckBoxIcona,
      &CheckBoxSenseTocar};
  for (ui::Control* control : voiceAndSwitches) control->SetTabOrder(tab++);
  for (ui::HotKeyEdit* edit : HotKeysTecla) edit->SetTabOrder(tab++);
  ButtonDAcord.SetTabOrder(tab++);
  ButtonCancellar.SetTabOrder(tab++);
  ButtonDAcord.SetDefault(true);
  ButtonCancellar.SetCancel(true);
  ButtonCancellar.SetModalResult(ui::mrCancel);
  ButtonProva.OnClick = [this] { ButtonProvaClick(); };
  ButtonDAcord.OnClick = [this] { ButtonDAcordClick(); };
  seam.application.Adopt(*this);
  ApplyCaptions();
}

void PreferencesDialog::Load(bool castellano) {
  castellano_ = castellano;
  const Preferences& preferences = seam_.preferences;
  voice_ = seam_.reading.voiceName;
  auto saved = preferences.voices.find(voice_);
  before_ = saved != preferences.voices.end() ? saved->second : VoiceProperties{};
  tried_ = false;
  TrackBarVelocitat.SetPosition(before_.rate);
  TrackBarTo.SetPosition(before_.pitch);
  TrackBarVolum.SetPosition(before_.volume);

  const VoiceCapabilities can = seam_.reading.Capabilities();
  const bool voice = !voice_.empty();
  TrackBarVelocitat.SetEnabled(voice && can.rate);
  TrackBarTo.SetEnabled(voice && can.pitch);
  TrackBarVolum.SetEnabled(voice && can.volume);
  ButtonProva.SetEnabled(voice && (can.rate || can.pitch || can.volume));
  LabelSensePausa.SetVisible(voice && !can.pause);

  CheckBoxInterromp.SetChecked(preferences.interrupt);
  CheckBoxConservaPortapapers.SetChecked(preferences.keepClipboard);
  CheckBoxSegueixLectura.SetChecked(preferences.followReading);
  CheckBoxIcona.SetChecked(preferences.trayIcon);
  CheckBoxSenseTocar.SetChecked(preferences.readUntouched);
  for (std::size_t i = 0; i < HotKeysTecla.size(); ++i)
    HotKeysTecla[i]->SetValue(preferences.hotKeys[i]);
  ApplyCaptions();
}

void PreferencesDialog::ApplyCaptions() {
  SetCaption(Text("Ressona - Prefer\xE8ncies", "Ressona - Preferencias"));
  LabelVeu.SetCaption(std::string(Text("Veu: ", "Voz: ")) +
                      (voice_.empty() ? Text("cap", "ninguna") : voice_));
  LabelVelocitat.SetCaption(Text("Velocitat:", "Velocidad:"));
  LabelTo.SetCaption(Text("To:", "Tono:"));
  LabelVolum.SetCaption(Text("Volum:", "Volumen:"));
  TrackBarVelocitat.SetAccessibleName(Text("Velocitat", "Velocidad"));
  TrackBarTo.SetAccessibleName(Text("To", "Tono"));
  TrackBarVolum.SetAccessibleName(Text("Volum", "Volumen"));
  ButtonProva.SetCaption(Text("&Prova", "&Probar"));
  LabelSensePausa.SetCaption(Text("Aquesta veu no es pot aturar un moment: la pausa la para.",
                                  "Esta voz no puede pausarse: la pausa la detiene."));
  CheckBoxInterromp.SetCaption(Text("Una lectura nova &interromp la que sona",
                                    "Una lectura nueva &interrumpe la que suena"));
  CheckBoxConservaPortapapers.SetCaption(
      Text("&Conserva el contingut de la carpeta en llegir",
           "&Conservar el contenido del portapapeles al leer"));
  CheckBoxSegueixLectura.SetCaption(
      Text("&Marca la paraula que es llegeix", "&Marcar la palabra que se lee"));
  CheckBoxIcona.SetCaption(
      Text("Ic&ona a la safata del sistema", "Ic&ono en la bandeja del sistema"));
  CheckBoxSenseTocar.SetCaption(
      Text("Llegeix sense &tocar l'aplicaci\xF3 (pel bus d'accessibilitat)",
           "Leer sin &tocar la aplicaci\xF3n (por el bus de accesibilidad)"));
  for (std::size_t i = 0; i < LabelsTecla.size(); ++i) {
    LabelsTecla[i]->SetCaption(ActionName(i) + ":");
    HotKeysTecla[i]->SetAccessibleName(ActionName(i));
  }
  ButtonDAcord.SetCaption(Text("D'acord", "Aceptar"));
  ButtonCancellar.SetCaption(Text("Cancel.lar", "Cancelar"));
}

std::string PreferencesDialog::ActionName(std::size_t action) const {
  return Text(kActionNames[action].catala, kActionNames[action].castellano);
}

VoiceProperties PreferencesDialog::ShownProperties() const {
  return {TrackBarVelocitat.Position(), TrackBarTo.Position(), TrackBarVolum.Position()};
}

void PreferencesDialog::ButtonProvaClick() {
  seam_.reading.Apply(ShownProperties());
  tried_ = true;
  seam_.reading.Speak(
      Text("Aquesta \xE9s la veu de Ressona.", "Esta es la voz de Ressona."));
}

void PreferencesDialog::UndoTrial() {
  if (!tried_) return;
  tried_ = false;
  seam_.reading.Apply(before_);
}

std::optional<std::string> PreferencesDialog::HotKeyConflict() const {
  HotKeys keys;
  for (std::size_t i = 0; i < HotKeysTecla.size(); ++i) {
    keys[i] = HotKeysTecla[i]->Value();
    switch (CheckHotKey(static_cast<HotKeyAction>(i), keys[i])) {
      case HotKeyProblem::Missing:
        return std::string(Text("Cal una tecla per a ", "Falta una tecla para ")) +
               Quoted(ActionName(i)) + ".";
      case HotKeyProblem::NeededForTyping:
        return "La tecla " + HotKeyText(keys[i]) + " de " + Quoted(ActionName(i)) +
               Text(" fa falta per escriure: afegiu-hi Ctrl o Alt.",
                    " hace falta para escribir: a\xF1\xE1" "dale Ctrl o Alt.");
      case HotKeyProblem::None:
        break;
    }
  }
  if (const auto shared = SharedHotKey(keys)) {
    const auto [first, second] = *shared;
    return std::string(Text("Les accions ", "Las acciones ")) + Quoted(ActionName(first)) +
           Text(" i ", " y ") + Quoted(ActionName(second)) +
           Text(" tenen la mateixa tecla, ", " tienen la misma tecla, ") +
           HotKeyText(keys[first]) + ".";
  }
  return std::nullopt;
}

void PreferencesDialog::ButtonDAcordClick() {
  if (std::optional<std::string> conflict = HotKeyConflict()) {
    seam_.platform.shell().ShowErrorBox(*conflict);
    return;
  }
  Preferences& preferences = seam_.preferences;
  const VoiceProperties shown = ShownProperties();
  // A voice gets an entry only once it differs from its own defaults, so the original speed
  // handling stays for the voices nobody changed.
  if (!voice_.empty() && (preferences.voices.count(voice_) || shown != VoiceProperties{}))
    preferences.voices[voice_] = shown;
  preferences.interrupt = CheckBoxInterromp.Checked();
  preferences.keepClipboard = CheckBoxConservaPortapapers.Checked();
  preferences.followReading = CheckBoxSegueixLectura.Checked();
  preferences.trayIcon = CheckBoxIcona.Checked();
  preferences.readUntouched = CheckBoxSenseTocar.Checked();
  for (std::size_t i = 0; i < HotKeysTecla.size(); ++i)
    preferences.hotKeys[i] = HotKeysTecla[i]->Value();
  if (!SavePreferences(seam_.platform.profile(), preferences))
    seam_.platform.shell().ShowErrorBox(
        Text("No s'han pogut desar les prefer\xE8ncies a Ressona.ini: valdran fins que es tanqui "
             "el programa.",
             "No se han podido guardar las preferencias en Ressona.ini: valdr\xE1n hasta que se "
             "cierre el programa."));
  SetModalResult(ui::mrOk);
}

}  // namespace ressona
