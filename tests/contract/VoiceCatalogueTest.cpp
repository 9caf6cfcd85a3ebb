// The chooser's whole catalogue on the real engines: every voice it lists must come back from
// the voice setting, which keeps 49 characters, as the program reads it at the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>


#include "platform/profile/ProfileFolder.h"
#include "platform/sim/FakeUpctv.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "speech/EspeakSapi4.h"
#include "speech/Sapi4Modes.h"
#include "speech/SystemSpeechVoice.h"
#include "speech/UnitFormEscollirSintetitzador.h"
#include "support/TemporaryFolder.h"

namespace ressona::contract {
namespace {

// A user's mode whose chooser name, "SAPI 4 - " and this, fills the setting exactly.
const std::string kLongestRestorableMode(40, 'M');

// The simulated desktop under the chooser's form, with the real ground's engines and settings
// files. The engines never speak here, so their ends never reach the simulated loop.
class RealEnginesPlatform : public Platform {
 public:
  explicit RealEnginesPlatform(const std::filesystem::path& folder) : settings_(folder) {}
  Clock& clock() override { return sim_.clock(); }
  EventLoop& loop() override { return sim_.loop(); }
  Desktop& desktop() override { return sim_.desktop(); }
  FormHost& forms() override { return sim_.forms(); }
  Clipboard& clipboard() override { return sim_.clipboard(); }
  Input& input() override { return sim_.input(); }
  InputHook& inputHook() override { return sim_.inputHook(); }
  KeyGrab& keyGrab() override { return sim_.keyGrab(); }
  Profile& profile() override { return settings_; }
  Library& library() override { return sim_.library(); }
  FileSystem& files() override { return sim_.files(); }
  SpeechVoice& speechVoice() override { return voice_; }
  SpeechFile& speechFile() override { return sim_.speechFile(); }
  Sapi4& sapi4() override { return sapi4_; }
  Shell& shell() override { return sim_.shell(); }
  TrayIcon& trayIcon() override { return sim_.trayIcon(); }
  StartLock& startLock() override { return sim_.startLock(); }
  FocusedText& focusedText() override { return sim_.focusedText(); }

  sim::SimWorld world;
  std::ostringstream warnings;

 private:
  sim::SimPlatform sim_{world};
  ProfileFolder settings_;
  linux_ground::SystemSpeechVoice voice_{sim_.loop()};
  linux_ground::EspeakSapi4 sapi4_{settings_.Folder() / linux_ground::kSapi4ModesFile, warnings};
};

class VoiceCatalogueTest : public testing::Test {
 protected:
  static std::filesystem::path WithModesFile(const std::filesystem::path& folder) {
    setenv("RESSONA_AUDIO", "null", 0);
    std::ofstream(folder / linux_ground::kSapi4ModesFile, std::ios::binary)
        << kLongestRestorableMode << "=ca\r\n";
    return folder;
  }

  test::TemporaryFolder folder_{"ressona-catalogue"};
  RealEnginesPlatform platform_{WithModesFile(folder_.Path())};
};

TEST_F(VoiceCatalogueTest, EveryListedVoiceIsRestoredFromTheSavedSetting) {
  sim::FakeUpctv::Install(platform_.world);
  Program program(platform_);
  program.FormEscollirSintetitzador = std::make_unique<TFormEscollirSintetitzador>(
      platform_, program.Application, program.Sintetitzadors, program.UPCTV);
  TFormEscollirSintetitzador& chooser = *program.FormEscollirSintetitzador;
  ui::ComboBox& list = chooser.ComboBoxSintetitzadors;

  const std::int32_t sapi5Voices = platform_.speechVoice().GetVoices(u"", u"")->Count();
  ASSERT_GT(sapi5Voices, 100);
  std::set<std::string> listed;
  for (int i = 0; i < list.Count(); ++i) listed.insert(list.ItemText(i));
  ASSERT_EQ(list.Count(), 4 + 5 + sapi5Voices);
  EXPECT_TRUE(listed.contains(veus::PrefixSapi4 + kLongestRestorableMode));

  for (int i = 0; i < list.Count(); ++i) {
    const std::string name = list.ItemText(i);
    EXPECT_LE(name.size(), 49u) << name;
    list.SetItemIndex(i);
    chooser.SeleccionaVeu(name);
    // Chosen again, as the next start chooses it: the first item equal to the saved name.
    const std::string saved = platform_.profile().GetString(
        settings::kOwnFile, settings::kSectionVoice, settings::kKeyVoice, "",
        settings::kOwnValueSize);
    int found = 0;
    while (found < list.Count() && list.ItemText(found) != saved) ++found;
    EXPECT_EQ(found, i) << "chosen \"" << name << "\", restored \"" << saved << "\"";
  }
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(list.Count()));
}

// Blanks around a name go, and shortening keeps descriptions apart and within 40 characters.
TEST(VoiceDescription, LongNamesGiveWayToTheVoicesCode) {
  struct Case {
    const char* name;
    const char* identifier;
    std::u16string description;
  };
  const Case cases[]{
      {"Catalan", "roa/ca", u"eSpeak NG Catalan"},
      {"Cherokee ", "iro/chr", u"eSpeak NG Cherokee"},
      {" ", "xx/blank", u"eSpeak NG blank"},
      {"Vietnamese (Central)", "aav/vi-VN-x-central", u"eSpeak NG Vietnamese (Central)"},
      {"English (Received Pronunciation)", "gmw/en-GB-x-rp", u"eSpeak NG English (en-GB-x-rp)"},
      {"English (America, New York City)", "gmw/en-US-nyc", u"eSpeak NG English (en-US-nyc)"},
      {"Chinese (Mandarin, latin as Pinyin)", "sit/cmn-Latn-pinyin",
       u"eSpeak NG Chinese (cmn-Latn-pinyin)"},
      {"Chinese (Mandarin, latin as English)", "sit/cmn", u"eSpeak NG Chinese (cmn)"},
      {"Language With A Very Long Name Indeed", "xx/lw", u"eSpeak NG lw"},
      {"Longwinded (a language with many words)", "xx/longwinded-variant-of-a-code",
       u"eSpeak NG longwinded-variant-of-a-code"},
      // Characters count, not the bytes of their UTF-8.
      {"Catal\u00E0 (\u00C0ndorra, Pirineu, m\u00E9s)", "roa/ca-AD",
       u"eSpeak NG Catal\u00E0 (\u00C0ndorra, Pirineu, m\u00E9s)"},
      {"Catal\u00E0 (\u00C0ndorra, Pirineu, Aran)", "roa/ca-AD", u"eSpeak NG Catal\u00E0 (ca-AD)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linux_ground::VoiceDescription({c.name, c.identifier}), c.description) << c.name;
}

}  // namespace
}  // namespace ressona::contract
