// The preferences dialog, opened from the main window's menu on the simulated desktop.
#include <filesystem>
#include <functional>
#include <string>

#include "extras/Extras.h"
#include "ProgramFixture.h"
#include "extras/PreferencesDialog.h"
#include "platform/sim/SimFormHost.h"
#include "platform/sim/SimFormWindow.h"

namespace ressona {
namespace {

constexpr const char* kSapi5Voice = "SAPI 5 - Anna";
constexpr const char* kUpctvVoice = "UPCTV - Catal\xE0 - Home";
constexpr std::uint8_t kPageUp = 0x21, kEnye = 0xC0;

class PreferencesDialogTest : public ProgramFixture {
 protected:
  void SetUp() override {
    sim::FakeUpctv::Install(world);
    platform.voice().AddVoice(u"Anna");
    ASSERT_TRUE(Start());
    world.RunFor(1000);
    Choose(kSapi5Voice);
  }

  void Choose(const std::string& voice) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i) {
      if (list.ItemText(i) != voice) continue;
      list.SetItemIndex(i);
      Chooser().SeleccionaVeu(voice);
      return;
    }
    FAIL() << "no voice " << voice;
  }

  // Opens the dialog from the menu; the user acts while it is shown. Returns once it closed.
  void WhileShown(std::function<void(PreferencesDialog&)> act) {
    world.After(1, [this, act] {
      ASSERT_TRUE(platform.formHost().IsShown(Dialog()));
      ASSERT_TRUE(platform.formHost().IsModal(Dialog()));
      act(Dialog());
    });
    Main().MenuPreferencies.UserClick();
  }
  PreferencesDialog& Dialog() { return *program().extras->preferences.dialog; }
  bool DialogShown() { return platform.formHost().IsShown(Dialog()); }
  // A key pressed while control has the focus.
  void Key(ui::Control& control, std::uint8_t key, std::uint8_t modifiers = 0) {
    platform.formHost().Find("FormPreferencies")->UserKey(control, key, modifiers);
  }
  ui::HotKeyEdit& HotKey(PreferencesDialog& dialog, HotKeyAction action) {
    return *dialog.HotKeysTecla[static_cast<std::size_t>(action)];
  }
  std::string Pref(const std::string& key) { return Ini("Ressona.ini", "PREFERENCIES", key); }
  std::string VoiceEntry(const std::string& voice) {
    return Ini("Ressona.ini", "PROPIETATS DE LES VEUS", voice);
  }
  const std::vector<std::string>& ErrorBoxes() { return platform.shellFake().ErrorBoxes(); }
  std::string SapiProperties() {
    sim::FakeSpeechVoice& voice = platform.voice();
    return std::to_string(voice.Rate()) + " " + std::to_string(voice.Pitch()) + " " +
           std::to_string(voice.Volume());
  }
};

TEST_F(PreferencesDialogTest, ShowsThePreferencesInForceWhileTheHooksRest) {
  Preferences& preferences = program().preferences;
  preferences.interrupt = true;
  preferences.trayIcon = true;
  preferences.hotKeys[0] = {'R', MOD_CONTROL | MOD_ALT};
  preferences.voices[kSapi5Voice] = {2, -1, 80};
  bool shown = false;
  WhileShown([&](PreferencesDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.LabelVeu.Caption(), "Veu: SAPI 5 - Anna");
    EXPECT_EQ(dialog.ShownProperties(), (VoiceProperties{2, -1, 80}));
    EXPECT_TRUE(dialog.CheckBoxInterromp.Checked());
    EXPECT_FALSE(dialog.CheckBoxConservaPortapapers.Checked());
    EXPECT_FALSE(dialog.CheckBoxSegueixLectura.Checked());
    EXPECT_TRUE(dialog.CheckBoxIcona.Checked());
    EXPECT_EQ(HotKey(dialog, HotKeyAction::ReadDocument).Text(), "Ctrl+Alt+R");
    EXPECT_EQ(HotKey(dialog, HotKeyAction::Stop).Text(), "F11");
    EXPECT_EQ(HotKey(dialog, HotKeyAction::PauseResume).Text(), "") << "no key by default";
    // Its own keys reach its fields: neither the hook nor a grab takes them meanwhile.
    EXPECT_FALSE(platform.hookFake().KeyboardHooked());
    EXPECT_FALSE(platform.hookFake().MouseHooked());
    EXPECT_TRUE(platform.keyGrabFake().TakenCombinations().empty());
    dialog.ButtonCancellar.UserClick();
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(platform.hookFake().KeyboardHooked());
  EXPECT_TRUE(platform.hookFake().MouseHooked());
  EXPECT_FALSE(platform.keyGrabFake().TakenCombinations().empty());
}

TEST_F(PreferencesDialogTest, OkSavesAndAppliesWhatTheUserChanged) {
  WhileShown([&](PreferencesDialog& dialog) {
    Key(dialog.TrackBarVelocitat, VK_RIGHT);
    Key(dialog.TrackBarVelocitat, VK_RIGHT);
    Key(dialog.TrackBarTo, kPageUp);
    Key(dialog.TrackBarVolum, kPageUp);
    dialog.CheckBoxIcona.UserClick();
    Key(HotKey(dialog, HotKeyAction::WordByWord), 'W', MOD_CONTROL | MOD_ALT);
    // Enter in a hot key field is left to the form: the default button.
    Key(HotKey(dialog, HotKeyAction::WordByWord), VK_RETURN);
  });
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(ErrorBoxes().empty());
  const Preferences& preferences = program().preferences;
  EXPECT_TRUE(preferences.trayIcon);
  EXPECT_EQ(preferences.Key(HotKeyAction::WordByWord), (ressona::HotKey{'W', MOD_CONTROL | MOD_ALT}));
  EXPECT_EQ(preferences.voices.at(kSapi5Voice), (VoiceProperties{2, -2, 90}));
  EXPECT_EQ(VoiceEntry(kSapi5Voice), "2 -2 90");
  EXPECT_EQ(Pref("TECLA PARAULA PER PARAULA"), "Ctrl+Alt+W");
  EXPECT_EQ(Pref("ICONA"), "S\xCD");
  EXPECT_EQ(Pref("INTERROMP"), "NO");
  EXPECT_EQ(SapiProperties(), "2 -2 90");
  // What was saved is what the next start reads.
  ressona.reset();
  sim::SimPlatform next(world, "next");
  Ressona again(next);
  ASSERT_TRUE(again.Start({}));
  EXPECT_EQ(again.program().preferences.Key(HotKeyAction::WordByWord),
            (ressona::HotKey{'W', MOD_CONTROL | MOD_ALT}));
}

// A voice gets an entry only when its values leave the defaults, so a voice nobody changed
// keeps the original program's handling.
TEST_F(PreferencesDialogTest, OkWithTheVoiceAtItsDefaultsGivesItNoEntry) {
  WhileShown([&](PreferencesDialog& dialog) { dialog.ButtonDAcord.UserClick(); });
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(program().preferences.voices.empty());
  EXPECT_EQ(VoiceEntry(kSapi5Voice), "<missing>");
  EXPECT_EQ(Pref("TECLA PARAR"), "F11");
}

TEST_F(PreferencesDialogTest, CancelChangesNothingAndUndoesATrial) {
  WhileShown([&](PreferencesDialog& dialog) {
    Key(dialog.TrackBarVelocitat, VK_END);
    Key(dialog.TrackBarVolum, VK_HOME);
    dialog.CheckBoxInterromp.UserClick();
    Key(HotKey(dialog, HotKeyAction::Stop), 'S', MOD_CONTROL);
    dialog.ButtonProva.UserClick();
    EXPECT_EQ(SapiProperties(), "10 0 0");
    ASSERT_FALSE(platform.voice().Spoken().empty());
    // The engines take the text with the blank the facade adds.
    EXPECT_EQ(platform.voice().Spoken().back(), u"Aquesta és la veu de Ressona. ");
    Key(dialog.TrackBarVelocitat, VK_ESCAPE);
  });
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(SapiProperties(), "0 0 100");
  EXPECT_FALSE(program().preferences.interrupt);
  EXPECT_EQ(program().preferences.Key(HotKeyAction::Stop), (ressona::HotKey{VK_F11, 0}));
  EXPECT_EQ(Pref("INTERROMP"), "<missing>");
}

struct Conflict {
  const char* what;
  bool castellano;
  HotKeyAction action;
  std::uint8_t key;
  std::uint8_t modifiers;
  std::string message;
};

class ConflictTest : public PreferencesDialogTest,
                     public ::testing::WithParamInterface<Conflict> {};

TEST_P(ConflictTest, IsRefusedWithItsMessageAndTheDialogStays) {
  const Conflict& c = GetParam();
  if (c.castellano) Main().MenuCastellano.UserClick();
  WhileShown([&](PreferencesDialog& dialog) {
    Key(HotKey(dialog, c.action), c.key, c.modifiers);
    dialog.ButtonDAcord.UserClick();
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes().back(), c.message);
    EXPECT_TRUE(DialogShown());
    dialog.ButtonCancellar.UserClick();
  });
  EXPECT_EQ(program().preferences.Key(c.action), Preferences{}.Key(c.action));
  EXPECT_EQ(Pref("TECLA LLEGEIX TOT"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConflictTest,
    ::testing::Values(
        Conflict{"empty", false, HotKeyAction::ReadClipboard, VK_BACK, 0,
                 "Cal una tecla per a \"Llegeix lo de la carpeta\"."},
        Conflict{"letter with Shift", false, HotKeyAction::ReadDocument, 'A', MOD_SHIFT,
                 "La tecla Shift+A de \"Llegeix tot\" fa falta per escriure: afegiu-hi Ctrl o "
                 "Alt."},
        Conflict{"full stop", false, HotKeyAction::ReadSelection, VK_OEM_PERIOD, 0,
                 "La tecla . de \"Llegeix lo seleccionat\" fa falta per escriure: afegiu-hi Ctrl "
                 "o Alt."},
        Conflict{"enye", true, HotKeyAction::Stop, kEnye, 0,
                 "La tecla \xD1 de \"Parar la lectura\" hace falta para escribir: a\xF1\xE1"
                 "dale Ctrl o Alt."},
        Conflict{"arrow", false, HotKeyAction::Stop, VK_LEFT, 0,
                 "La tecla Left de \"Para la lectura\" fa falta per escriure: afegiu-hi Ctrl o "
                 "Alt."},
        Conflict{"two actions", false, HotKeyAction::PauseResume, VK_F7, 0,
                 "Les accions \"Llegeix tot\" i \"Pausa o continua\" tenen la mateixa tecla, F7."},
        Conflict{"two actions", true, HotKeyAction::WordByWord, VK_F11, 0,
                 "Las acciones \"Leer palabra por palabra\" y \"Parar la lectura\" tienen la misma "
                 "tecla, F11."}),
    [](const auto& info) {
      std::string name = std::string(info.param.what) + (info.param.castellano ? "_es" : "_ca");
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(PreferencesDialogTest, CaptionsFollowTheInterfaceLanguage) {
  struct Case {
    bool castellano;
    std::vector<std::string> menu;  // Opcions and its three items
    std::string caption, ok, cancel, interrupt, pause;
  } cases[] = {
      {false,
       {"&Opcions", "&Prefer\xE8ncies...", "Pa&usa o continua", "&Desa com a \xE0udio..."},
       "Ressona - Prefer\xE8ncies", "D'acord", "Cancel.lar",
       "Una lectura nova &interromp la que sona", "Pausa o continua:"},
      {true,
       {"&Opciones", "&Preferencias...", "Pa&usa o contin\xFA" "a", "&Guardar como audio..."},
       "Ressona - Preferencias", "Aceptar", "Cancelar", "Una lectura nueva &interrumpe la que suena",
       "Pausa o contin\xFA" "a:"},
  };
  for (const Case& c : cases) {
    (c.castellano ? Main().MenuCastellano : Main().MenuCatala).UserClick();
    EXPECT_EQ(Main().MenuOpcions.Caption(), c.menu[0]);
    EXPECT_EQ(Main().MenuPreferencies.Caption(), c.menu[1]);
    EXPECT_EQ(Main().MenuPausa.Caption(), c.menu[2]);
    EXPECT_EQ(Main().MenuDesaAudio.Caption(), c.menu[3]);
    WhileShown([&](PreferencesDialog& dialog) {
      EXPECT_EQ(dialog.Caption(), c.caption);
      EXPECT_EQ(dialog.ButtonDAcord.Caption(), c.ok);
      EXPECT_EQ(dialog.ButtonCancellar.Caption(), c.cancel);
      EXPECT_EQ(dialog.CheckBoxInterromp.Caption(), c.interrupt);
      EXPECT_EQ(dialog.LabelsTecla[5]->Caption(), c.pause);
      dialog.ButtonCancellar.UserClick();
    });
  }
}

TEST_F(PreferencesDialogTest, ControlsTheVoiceCannotTakeAreDisabled) {
  struct Case {
    const char* voice;
    bool withoutPause;  // the UPCTV library lacks its pause export
    bool rate, pitch, volume, trial, pauseNote;
  } cases[] = {
      {kSapi5Voice, false, true, true, true, true, false},
      {kUpctvVoice, false, true, false, false, true, false},
      {"UPCTV - Castellano - Mujer", true, true, false, false, true, true},
      {"", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    if (c.withoutPause) sim::FakeUpctv::Install(world, {"upcTVPause"});
    if (*c.voice) {
      Choose(c.voice);
    } else {
      Chooser().ComboBoxSintetitzadors.SetItemIndex(-1);
      Chooser().SeleccionaVeu("");
    }
    WhileShown([&](PreferencesDialog& dialog) {
      EXPECT_EQ(dialog.TrackBarVelocitat.Enabled(), c.rate) << c.voice;
      EXPECT_EQ(dialog.TrackBarTo.Enabled(), c.pitch) << c.voice;
      EXPECT_EQ(dialog.TrackBarVolum.Enabled(), c.volume) << c.voice;
      EXPECT_EQ(dialog.ButtonProva.Enabled(), c.trial) << c.voice;
      EXPECT_EQ(dialog.LabelSensePausa.Visible(), c.pauseNote) << c.voice;
      dialog.ButtonCancellar.UserClick();
    });
  }
}

TEST_F(PreferencesDialogTest, AFailedWriteIsSaidAndTheChangesStillHold) {
  // A folder in the file's place: every write of it fails.
  std::filesystem::remove(world.SettingsFolder() / "Ressona.ini");
  std::filesystem::create_directory(world.SettingsFolder() / "Ressona.ini");
  WhileShown([&](PreferencesDialog& dialog) {
    dialog.CheckBoxInterromp.UserClick();
    dialog.ButtonDAcord.UserClick();
  });
  EXPECT_FALSE(DialogShown());
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes().back(),
            "No s'han pogut desar les prefer\xE8ncies a Ressona.ini: valdran fins que es tanqui el "
            "programa.");
  EXPECT_TRUE(program().preferences.interrupt);
}

TEST_F(PreferencesDialogTest, NeverOpenedLeavesTheFileWithoutNewSections) {
  Main().ButtonSortir.UserClick();
  ressona.reset();
  for (const char* key : {"INTERROMP", "ICONA", "TECLA PARAR", "TECLA PAUSA", "VEU 1"})
    EXPECT_EQ(Pref(key), "<missing>") << key;
  for (const std::string& line : Lines("profile write"))
    EXPECT_EQ(line.find("PREFERENCIES"), std::string::npos) << line;
}

}  // namespace
}  // namespace ressona
