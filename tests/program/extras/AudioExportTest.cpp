// Saving the memo's text as a sound file: the voice and its properties reach the ground, the
// window follows the save, a cancel or a failure leaves no file, and the main window goes on
// working meanwhile.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "extras/Extras.h"
#include "ProgramFixture.h"
#include "extras/UnitDesaAudio.h"
#include "platform/sim/FakeSapi4.h"
#include "platform/sim/SimSpeechFile.h"

namespace ressona {
namespace {

namespace fs = std::filesystem;

const std::string kText = "Bon dia a tothom. Avui fa sol.";  // 30 ms in the simulated writer

class AudioExportTest : public ProgramFixture {
 protected:
  void SetUp() override {
    sim::FakeUpctv::Install(world);
    platform.voice().AddVoice(u"Anna");
    platform.sapi4Fake().AddMode("FE010", Guid{{7}});
    ASSERT_TRUE(Start());
    world.RunFor(1000);  // the start-up request's read has settled
    Main().MemoTextARessona.SetText(kText);
  }
  void Choose(const std::string& name) {
    ui::ComboBox& list = Chooser().ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i)
      if (list.ItemText(i) == name) list.SetItemIndex(i);
    Chooser().SeleccionaVeu(name);
  }
  std::string PathOf(const std::string& name) { return (world.SettingsFolder() / name).string(); }
  // The user picks Desa com a àudio and gives this name.
  void SaveAs(const std::string& path) {
    platform.shellFake().AnswerSaveFileName(path);
    program().Actions.Run(Action::SaveAsAudio);
  }
  TFormDesaAudio& Window() { return *program().extras->saveAsAudio.form; }
  sim::SimSpeechFile& Writer() { return platform.speechFileFake(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

struct VoiceCase {
  const char* label;
  std::string chosen;
  SpeechFileVoice expected;
};

TEST_F(AudioExportTest, SavesWithTheCurrentVoiceAndItsSavedProperties) {
  program().preferences.voices["SAPI 5 - Anna"] = VoiceProperties{2, -1, 80};
  program().preferences.voices["UPCTV - Castellano - Hombre"] = VoiceProperties{-3, 4, 50};
  program().UPCTV.VelocitatUPCTV(150);
  SpeechFileVoice upctv{SpeechFileVoice::Engine::Upctv, "", 'e', 1, 150, -3, 4, 50};
  SpeechFileVoice upctvDefault{SpeechFileVoice::Engine::Upctv, "", 'c', 2, 150};
  // The chooser shows the VERBIO name; the engine knows the mode by its own.
  SpeechFileVoice sapi4{SpeechFileVoice::Engine::Sapi4, "FE010"};
  SpeechFileVoice sapi5{SpeechFileVoice::Engine::Sapi5, "Anna", 'c', 0, 100, 2, -1, 80};
  for (const VoiceCase& c : {
           VoiceCase{"upctv", "UPCTV - Castellano - Hombre", upctv},
           VoiceCase{"upctv without properties", "UPCTV - Catal\xE0 - Dona", upctvDefault},
           VoiceCase{"sapi4", "SAPI 4 - VERBIO Dona-Catal\xE0", sapi4},
           VoiceCase{"sapi5", "SAPI 5 - Anna", sapi5},
       }) {
    SCOPED_TRACE(c.label);
    Choose(c.chosen);
    const std::string path = PathOf(std::string(c.label) + ".ogg");
    SaveAs(path);
    ASSERT_TRUE(program().extras->saveAsAudio.audio.Running());
    const SpeechFileJob& job = Writer().Jobs().back();
    EXPECT_EQ(job.voice, c.expected);
    EXPECT_EQ(job.text, Main().MemoTextARessona.Text());
    EXPECT_EQ(job.path, path);
    EXPECT_EQ(job.format, SoundFileFormat::OggVorbis);
    world.RunUntilIdle();
    EXPECT_FALSE(program().extras->saveAsAudio.audio.Running());
    EXPECT_EQ(Contents(path), kText);
  }
}

TEST_F(AudioExportTest, TheWindowFollowsTheProgressAndSaysWhereTheFileIs) {
  const std::string path = PathOf("dia.wav");
  SaveAs(path);
  EXPECT_TRUE(Window().Visible());
  EXPECT_FALSE(Window().IsModal());
  EXPECT_EQ(Window().ButtonCancela.Caption(), "Cancel\xB7la");
  std::vector<int> seen;
  while (program().extras->saveAsAudio.audio.Running()) {
    world.RunFor(3);
    seen.push_back(Window().ProgressBarDesa.Position());
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 1000; }), 3);
  EXPECT_EQ(seen.back(), 1000);
  EXPECT_EQ(Window().LabelDesa.Caption(), "L'\xE0udio s'ha desat a " + path);
  EXPECT_EQ(Window().ButtonCancela.Caption(), "Tanca");
  Window().ButtonCancela.UserClick();
  EXPECT_FALSE(Window().Visible());
  EXPECT_EQ(Writer().Jobs().back().format, SoundFileFormat::Wav);
}

TEST_F(AudioExportTest, CancelLeavesTheFileThatWasThereAndReportsNotSaved) {
  const std::string path = PathOf("dia.wav");
  std::ofstream(path, std::ios::binary) << "abans";
  SaveAs(path);
  bool finished = false, saved = true;
  auto windowDone = program().extras->saveAsAudio.audio.OnDone;
  program().extras->saveAsAudio.audio.OnDone = [&](bool ok, const std::string& message) {
    finished = true;
    saved = ok;
    windowDone(ok, message);
  };
  world.RunFor(15);
  ASSERT_TRUE(program().extras->saveAsAudio.audio.Running());
  Window().ButtonCancela.UserClick();
  EXPECT_FALSE(fs::exists(path + sim::SimSpeechFile::kPartSuffix));
  world.RunUntilIdle();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Contents(path), "abans");
  EXPECT_EQ(Window().LabelDesa.Caption(), "S'ha cancel\xB7lat el desament de l'\xE0udio.");
  EXPECT_FALSE(program().extras->saveAsAudio.audio.Running());
}

TEST_F(AudioExportTest, ClosingTheWindowWhileSavingCancelsTheSave) {
  const std::string path = PathOf("dia.wav");
  SaveAs(path);
  world.RunFor(10);
  Window().Close();
  world.RunUntilIdle();
  EXPECT_FALSE(program().extras->saveAsAudio.audio.Running());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(AudioExportTest, FailuresAreToldInTheWindowAndLeaveNoFile) {
  // A folder that does not exist.
  const std::string nowhere = PathOf("cap/dia.wav");
  SaveAs(nowhere);
  EXPECT_FALSE(program().extras->saveAsAudio.audio.Running());
  EXPECT_EQ(Window().LabelDesa.Caption().rfind("No s'ha pogut escriure el fitxer " + nowhere + ": ",
                                              0),
            0u)
      << Window().LabelDesa.Caption();
  EXPECT_EQ(Window().ButtonCancela.Caption(), "Tanca");

  // The engine gives up on the way.
  const std::string path = PathOf("dia.wav");
  Writer().FailAtEnd(SpeechFileProblem::EngineFailed, "sense veu");
  SaveAs(path);
  world.RunUntilIdle();
  EXPECT_EQ(Window().LabelDesa.Caption(), "La s\xEDntesi de veu ha fallat: sense veu");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + sim::SimSpeechFile::kPartSuffix));
}

TEST_F(AudioExportTest, OneSaveAtATime) {
  SaveAs(PathOf("u.wav"));
  std::string error;
  EXPECT_FALSE(program().extras->saveAsAudio.audio.Start("Una altra", PathOf("dos.wav"), AudioFormat::Wav, error));
  EXPECT_EQ(error, "Ja s'est\xE0 desant un \xE0udio.");
  // Desa com a àudio again only brings the running save's window up.
  Window().Hide();
  program().Actions.Run(Action::SaveAsAudio);
  EXPECT_TRUE(Window().Visible());
  EXPECT_EQ(Writer().Jobs().size(), 1u);
  EXPECT_EQ(platform.shellFake().SaveFileQuestions().size(), 1u);
}

TEST_F(AudioExportTest, AnEmptyMemoAsksNothing) {
  Main().MemoTextARessona.SetText(" \r\n ");
  program().Actions.Run(Action::SaveAsAudio);
  EXPECT_TRUE(platform.shellFake().SaveFileQuestions().empty());
  EXPECT_TRUE(Writer().Jobs().empty());
  ASSERT_EQ(platform.shellFake().Notices().size(), 1u);
  EXPECT_EQ(platform.shellFake().Notices()[0].rfind("No hi ha cap text per desar", 0), 0u);
}

TEST_F(AudioExportTest, NoFileNameGivenSavesNothing) {
  SaveAs("");
  EXPECT_TRUE(Writer().Jobs().empty());
  EXPECT_FALSE(program().extras->saveAsAudio.form);
}

TEST_F(AudioExportTest, TheMainWindowReadsWhileItSaves) {
  Choose("SAPI 5 - Anna");
  SaveAs(PathOf("dia.wav"));
  Main().MemoTextARessona.SetText("Hola");
  Main().ButtonRessona.UserClick();
  world.RunFor(5);
  EXPECT_TRUE(program().extras->saveAsAudio.audio.Running());
  EXPECT_EQ(platform.voice().Spoken().back(), u"Hola ");
  const bool letters = Main().CheckBoxLletres.Checked();
  Main().CheckBoxLletres.UserClick();
  EXPECT_NE(Main().CheckBoxLletres.Checked(), letters);
  world.RunUntilIdle();
  EXPECT_EQ(Contents(PathOf("dia.wav")), kText);
}

struct LanguageCase {
  bool castellano;
  std::string caption, cancel, close, saving, saved, empty;
};

TEST_F(AudioExportTest, SpeaksTheInterfaceLanguage) {
  const std::string path = PathOf("dia.wav");
  for (const LanguageCase& c : {
           LanguageCase{false, "Ressona - Desa com a \xE0udio", "Cancel\xB7la", "Tanca",
                        "Desant l'\xE0udio a ", "L'\xE0udio s'ha desat a ",
                        "No hi ha cap text per desar"},
           LanguageCase{true, "Ressona - Guardar como audio", "Cancelar", "Cerrar",
                        "Guardando el audio en ", "El audio se ha guardado en ",
                        "No hay ning\xFAn texto que guardar"},
       }) {
    SCOPED_TRACE(c.caption);
    if (c.castellano) Main().MenuCastellanoClick();
    Main().MemoTextARessona.SetText(kText);
    SaveAs(path);
    EXPECT_EQ(Window().Caption(), c.caption);
    EXPECT_EQ(Window().ButtonCancela.Caption(), c.cancel);
    EXPECT_EQ(Window().LabelDesa.Caption(), c.saving + path);
    world.RunUntilIdle();
    EXPECT_EQ(Window().LabelDesa.Caption(), c.saved + path);
    EXPECT_EQ(Window().ButtonCancela.Caption(), c.close);
    Main().MemoTextARessona.SetText("");
    program().Actions.Run(Action::SaveAsAudio);
    EXPECT_EQ(platform.shellFake().Notices().back().rfind(c.empty, 0), 0u);
  }
}

TEST(AudioFormatOfTest, OggForOggAndOgaNamesInAnyCase) {
  for (const auto& [path, format] : std::vector<std::pair<std::string, AudioFormat>>{
           {"veu.ogg", AudioFormat::OggVorbis},
           {"/tmp/VEU.OGA", AudioFormat::OggVorbis},
           {"veu.wav", AudioFormat::Wav},
           {"veu.ogg.wav", AudioFormat::Wav},
           {"ogg", AudioFormat::Wav},
           {"veu", AudioFormat::Wav},
       })
    EXPECT_EQ(AudioFormatOf(path), format) << path;
}

}  // namespace
}  // namespace ressona
