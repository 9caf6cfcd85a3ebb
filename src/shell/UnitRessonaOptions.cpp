// The nine reading options of the main window: read once at creation, saved at close.
#include <array>

#include "shell/Settings.h"
#include "shell/UnitRessona.h"

namespace ressona {

namespace {

struct Option {
  const char* key;
  ui::CheckBox* box;
  bool onByDefault;  // the F-keys start on, the echoes off
};

// In the order they are read and saved.
std::array<Option, 9> Options(TFormPrincipal& form) {
  return {{
      {"RESSONA LLETRES", &form.CheckBoxLletres, false},
      {"RESSONA PARAULES", &form.CheckBoxEspai, false},
      {"RESSONA FRASE", &form.CheckBoxPunt, false},
      {"RESSONA A LAIXECAR EL CLIC", &form.CheckBoxLlegeixLoSeleccionatALaixecarElClic, false},
      {"RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA",
       &form.CheckBoxLlegeixDirectamentLaCarpeta, false},
      {"F7", &form.CheckBoxF7, true},
      {"F8", &form.CheckBoxF8, true},
      {"F9", &form.CheckBoxF9, true},
      {"F10", &form.CheckBoxF10, true},
  }};
}

}  // namespace

void TFormPrincipal::ReadOptions() {
  Profile& profile = program_.platform.profile();
  for (const Option& option : Options(*this)) {
    const char* fallback = option.onByDefault ? settings::kYes : settings::kNo;
    std::string value = profile.GetString(settings::kOwnFile, settings::kSectionOptions,
                                          option.key, fallback, settings::kOwnValueSize);
    // Only the exact opposite of the designed state changes a box.
    if (option.onByDefault && value == settings::kNo) option.box->SetChecked(false);
    if (!option.onByDefault && value == settings::kYes) option.box->SetChecked(true);
  }
}

void TFormPrincipal::SaveOptions() {
  Profile& profile = program_.platform.profile();
  for (const Option& option : Options(*this))
    profile.WriteString(settings::kOwnFile, settings::kSectionOptions, option.key,
                        option.box->Checked() ? settings::kYes : settings::kNo);
}

}  // namespace ressona
