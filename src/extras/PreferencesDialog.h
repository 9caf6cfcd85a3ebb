#pragma once
// The preferences dialog: the current voice's rate, pitch and volume, the reading switches
// and the hot keys, in the main window's language. Shown modally by the main window's
// PreferencesEditor, which applies what OK stored. UI thread.
#include <array>
#include <optional>
#include <string>

#include "core/Preferences.h"
#include "core/Seam.h"
#include "ui/Form.h"

namespace ressona {

class PreferencesDialog : public ui::Form {
 public:
  explicit PreferencesDialog(const Seam& seam);

  ui::Label& LabelVeu;
  ui::Label& LabelVelocitat;
  ui::TrackBar& TrackBarVelocitat;
  ui::Label& LabelTo;
  ui::TrackBar& TrackBarTo;
  ui::Label& LabelVolum;
  ui::TrackBar& TrackBarVolum;
  ui::Button& ButtonProva;
  ui::Label& LabelSensePausa;
  ui::CheckBox& CheckBoxInterromp;
  ui::CheckBox& CheckBoxConservaPortapapers;
  ui::CheckBox& CheckBoxSegueixLectura;
  ui::CheckBox& CheckBoxIcona;
  ui::CheckBox& CheckBoxSenseTocar;
  // In the order of HotKeyAction.
  std::array<ui::Label*, static_cast<std::size_t>(HotKeyAction::Count)> LabelsTecla;
  std::array<ui::HotKeyEdit*, static_cast<std::size_t>(HotKeyAction::Count)> HotKeysTecla;
  ui::Button& ButtonDAcord;
  ui::Button& ButtonCancellar;

  // Shows the preferences in force and the current voice, with captions in the language
  // given; called before each showing.
  void Load(bool castellano);
  // Applies the track bars' values to the current voice and reads a sample sentence.
  void ButtonProvaClick();
  // Refuses a conflict among the hot keys with an error box, leaving the dialog open;
  // otherwise stores into the preferences, saves them (saying so when the file could not
  // be written) and closes with mrOk.
  void ButtonDAcordClick();
  // After a Cancel: gives the current voice back the properties a "Prova" replaced.
  void UndoTrial();
  // The values of the track bars.
  VoiceProperties ShownProperties() const;

 private:
  void ApplyCaptions();
  // The message for the first conflict among the hot keys shown, or nullopt.
  std::optional<std::string> HotKeyConflict() const;
  std::string ActionName(std::size_t action) const;
  const char* Text(const char* catala, const char* castellano) const {
    return castellano_ ? castellano : catala;
  }

  Seam seam_;
  bool castellano_ = false;
  // The voice shown, and what it had before a "Prova" changed it.
  std::string voice_;
  VoiceProperties before_;
  bool tried_ = false;
};

}  // namespace ressona
