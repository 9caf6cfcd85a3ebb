#pragma once
// A running copy with a SAPI 5 voice chosen and the editor of another application in the
// foreground: what the user's keys make the program inject, capture and say.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "common/Text.h"
#include "platform/sim/FakeSapi4.h"
#include "platform/sim/SimEditor.h"

namespace ressona {

// The key events of the named sequences, one after the other.
inline std::vector<std::string> InjectedKeys(std::initializer_list<const char*> sequences) {
  static const std::map<std::string, std::vector<std::string>> kSequences = {
      {"copy", {"Ctrl down", "Insert down", "Insert up", "Ctrl up"}},
      {"select document",
       {"Ctrl down", "Home down", "Home up", "Shift down", "End down", "End up", "Shift up",
        "Ctrl up"}},
      {"select next word", {"Ctrl down", "Shift down", "Right down", "Right up", "Shift up", "Ctrl up"}},
      {"select previous word", {"Ctrl down", "Shift down", "Left down", "Left up", "Shift up", "Ctrl up"}},
      {"select to start", {"Ctrl down", "Shift down", "Home down", "Home up", "Shift up", "Ctrl up"}},
      {"ctrl end", {"Ctrl down", "End down", "End up", "Ctrl up"}},
      {"right", {"Right down", "Right up"}},
      {"next word step", {"Left down", "Left up", "Ctrl down", "Right down", "Right up", "Ctrl up"}},
      {"numlock", {"NumLock down", "NumLock up"}},
  };
  std::vector<std::string> events;
  for (const char* name : sequences) {
    const std::vector<std::string>& part = kSequences.at(name);
    events.insert(events.end(), part.begin(), part.end());
  }
  return events;
}

// Shift+Right `times` times, with Shift held throughout.
inline std::vector<std::string> ShiftRightKeys(std::size_t times) {
  std::vector<std::string> events{"Shift down"};
  for (std::size_t i = 0; i < times; ++i) events.insert(events.end(), {"Right down", "Right up"});
  events.push_back("Shift up");
  return events;
}

inline std::vector<std::string> operator+(std::vector<std::string> first,
                                          const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class TriggersFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    platform.voice().AddVoice(u"Veu 5");
    platform.sapi4Fake().AddMode("Mode4", Guid{{4}});
    ASSERT_TRUE(Start());
    Choose("SAPI 5 - Veu 5");
    world.RunFor(1000);  // the start-up request's read has settled
    editor().SetText("Bon dia a tothom.");
    world.SetForeground(editor().Handle());
    world.ClearKeyEvents();
    ForgetHeard();
  }

  // Heard() starts afresh from here.
  void ForgetHeard() { spokenBefore_ = platform.voice().Spoken().size(); }

  sim::SimEditor& editor() { return world.editor(); }

  // Makes a voice current as the chooser's OK button does.
  void Choose(const std::string& name) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i)
      if (list.ItemText(i) == name) list.SetItemIndex(i);
    Chooser().SeleccionaVeu(name);
  }

  // The user presses a key (or releases the left button: WM_LBUTTONUP) somewhere on the
  // desktop, and everything it sets in motion runs to its end.
  void Press(std::uintptr_t code) {
    if (code == WM_LBUTTONUP)
      world.ReleaseLeftButton();
    else
      world.PressKey(static_cast<std::uint8_t>(code));
    world.RunUntilIdle();
  }

  // Every text spoken since SetUp, Windows-1252, with the blank the facade appends.
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    const auto& spoken = platform.voice().Spoken();
    for (std::size_t i = spokenBefore_; i < spoken.size(); ++i)
      heard.push_back(Utf16ToAnsi(spoken[i]));
    return heard;
  }

  void SetOptions(std::initializer_list<ui::CheckBox*> on) {
    for (ui::CheckBox* box : AllOptions()) box->SetChecked(false);
    for (ui::CheckBox* box : on) box->SetChecked(true);
  }

  std::vector<ui::CheckBox*> AllOptions() {
    TFormPrincipal& m = Main();
    return {&m.CheckBoxF7,      &m.CheckBoxF8,    &m.CheckBoxF9,   &m.CheckBoxF10,
            &m.CheckBoxLlegeixDirectamentLaCarpeta, &m.CheckBoxLletres, &m.CheckBoxEspai,
            &m.CheckBoxPunt,    &m.CheckBoxLlegeixLoSeleccionatALaixecarElClic};
  }

 private:
  std::size_t spokenBefore_ = 0;
};

}  // namespace ressona
