// Speech saved to a sound file on espeak-ng: as long as espeak-ng speaks the text itself,
// with the voice each engine would speak it with; a cancel leaves nothing behind, and the UI
// thread hears of the progress while the file is written.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "companions/synthesis/SynthesisService.h"
#include "speech/EspeakSpeechFile.h"
#include "speech/FestivalEngine.h"
#include "speech/SystemSpeechVoice.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/TestApplication.h"

namespace ressona::linux_ground {
namespace {

namespace fs = std::filesystem;
using Engine = SpeechFileVoice::Engine;

constexpr const char* kSentences =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles. Cada "
    "mat\xED, abans que sort\xEDs el sol, baixava fins al riu per omplir la gerra d'aigua fresca, "
    "i tornava a pujar cantant. ";

std::string Repeated(int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += kSentences;
  return text;
}

struct SoundInfo {
  sf_count_t frames = 0;
  int format = 0;
  int sampleRate = 0;
};

// Decodes the whole file, as a player would.
std::optional<SoundInfo> ReadSound(const fs::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return std::nullopt;
  std::vector<short> buffer(4096);
  sf_count_t frames = 0;
  for (sf_count_t got; (got = sf_read_short(file, buffer.data(), 4096)) > 0;) frames += got;
  sf_close(file);
  return SoundInfo{frames, info.format & SF_FORMAT_TYPEMASK, info.samplerate};
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpeechFileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("RESSONA_AUDIO", "null", 1);
    test::EnsureApplication();
  }

  struct Outcome {
    bool ended = false;
    SpeechFileProblem problem = SpeechFileProblem::None;
    std::string detail;
    std::vector<int> progress;  // as the UI thread heard it, before the end
  };

  SpeechFileProblem Start(SpeechFileVoice voice, const std::string& text, const fs::path& path,
                          SoundFileFormat format = SoundFileFormat::Wav) {
    return StartOn(file_, voice, text, path, format);
  }
  SpeechFileProblem StartOn(SpeechFile& file, SpeechFileVoice voice, const std::string& text,
                            const fs::path& path, SoundFileFormat format) {
    outcome_ = Outcome{};
    std::string detail;
    // UI thread, through the loop.
    auto progress = [this](int permille) {
      EXPECT_FALSE(outcome_.ended);
      outcome_.progress.push_back(permille);
    };
    auto done = [this](SpeechFileProblem problem, const std::string& why) {
      outcome_.ended = true;
      outcome_.problem = problem;
      outcome_.detail = why;
    };
    SpeechFileProblem problem =
        file.Start(SpeechFileJob{voice, text, path.string(), format}, progress, done, detail);
    outcome_.detail = detail;
    return problem;
  }
  void WaitForEnd() {
    ASSERT_TRUE(test::RunLoopUntil(loop_, [this] { return outcome_.ended; },
                                   std::chrono::seconds(60)))
        << "the file was never finished";
  }
  // What espeak-ng's own program writes for the text with that voice and rate.
  sf_count_t ReferenceFrames(const std::string& voice, int rate, const std::string& text) {
    const fs::path wav = folder_ / "reference.wav";
    test::ToolResult result = test::RunTool({"/usr/bin/espeak-ng", "-v", voice, "-s",
                                             std::to_string(rate), "-w", wav.string(),
                                             AnsiToUtf8(text)});
    EXPECT_EQ(result.exitCode, 0);
    std::optional<SoundInfo> sound = ReadSound(wav);
    return sound ? sound->frames : 0;
  }
  static SpeechFileVoice Sapi5(const std::string& identifier) {
    SynthesisService::Instance().Start();
    for (const SynthesisVoice& voice : SynthesisService::Instance().Voices())
      if (voice.identifier == identifier)
        return {Engine::Sapi5, Utf16ToAnsi(VoiceDescription(voice))};
    ADD_FAILURE() << "espeak-ng has no voice " << identifier;
    return {};
  }

  test::TemporaryFolder folder_{"ressona-speechfile"};
  QtEventLoop loop_;
  EspeakSpeechFile file_{loop_, folder_ / "no-modes.ini"};
  Outcome outcome_;
};

struct LengthCase {
  const char* label;
  SpeechFileVoice voice;
  const char* espeakVoice;
  int espeakRate;
  double tempo = 1.0;  // how many times faster than espeak-ng's own the file is heard
};

TEST_F(SpeechFileTest, EachEngineVoiceLastsAsLongAsEspeakNgSpeakingIt) {
  // Over three pieces of the text, so the cuts are heard too.
  const std::string text = Repeated(8);
  SpeechFileVoice sapi5Fast = Sapi5("roa/ca");
  sapi5Fast.rate = 5;  // heard the square root of 3 times as fast, as the voice reads aloud
  for (const LengthCase& c : {
           LengthCase{"upctv catala home", {Engine::Upctv, "", 'c', 0, 100}, "ca", 175},
           LengthCase{"upctv castellano hombre", {Engine::Upctv, "", 'e', 1, 100}, "es", 175},
           LengthCase{"sapi4 verbio", {Engine::Sapi4, "CD010"}, "ca+Andy", 175},
           LengthCase{"sapi5", Sapi5("roa/ca"), "ca", 175},
           LengthCase{"sapi5 faster", sapi5Fast, "ca", 175, std::sqrt(3.0)},
       }) {
    SCOPED_TRACE(c.label);
    const fs::path path = folder_ / "veu.wav";
    ASSERT_EQ(Start(c.voice, text, path), SpeechFileProblem::None) << outcome_.detail;
    WaitForEnd();
    ASSERT_EQ(outcome_.problem, SpeechFileProblem::None) << outcome_.detail;
    std::optional<SoundInfo> sound = ReadSound(path);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format, SF_FORMAT_WAV);
    EXPECT_EQ(sound->sampleRate, SynthesisService::Instance().SampleRate());
    const double reference =
        double(ReferenceFrames(c.espeakVoice, c.espeakRate, text)) / c.tempo;
    EXPECT_NEAR(double(sound->frames), reference, reference * 0.02);
  }
}

// Festival's Ona writes the text as long as Festival's own text2wave speaks it with Ona.
TEST_F(SpeechFileTest, OnaLastsAsLongAsText2WaveSpeakingIt) {
  if (!FestivalEngine::OnaInstalled())
    GTEST_SKIP() << "Festival's voice Ona is not installed (festival, festvox-ca-ona-hts)";
  // Windows-1252, which for these letters is ISO-8859-15 too, as text2wave reads it.
  const std::string text = "Bon dia a tothom. Qu\xE8 tal? Aix\xF2 \xE9s una prova.";
  const fs::path path = folder_ / "ona.wav";
  ASSERT_EQ(Start({Engine::Sapi5, Utf16ToAnsi(kOnaDescription)}, text, path),
            SpeechFileProblem::None);
  WaitForEnd();
  ASSERT_EQ(outcome_.problem, SpeechFileProblem::None) << outcome_.detail;
  std::optional<SoundInfo> sound = ReadSound(path);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, SynthesisService::Instance().SampleRate());

  const fs::path textFile = folder_ / "reference.txt";
  const fs::path wav = folder_ / "reference.wav";
  std::ofstream(textFile, std::ios::binary) << text;
  test::ToolResult made = test::RunTool(
      {"/usr/bin/text2wave", "-eval", "(voice_upc_ca_ona_hts)", "-o", wav.string(),
       textFile.string()});
  ASSERT_EQ(made.exitCode, 0);
  std::optional<SoundInfo> reference = ReadSound(wav);
  ASSERT_TRUE(reference);
  const double seconds = double(sound->frames) / sound->sampleRate;
  const double referenceSeconds = double(reference->frames) / reference->sampleRate;
  EXPECT_NEAR(seconds, referenceSeconds, referenceSeconds * 0.05);
}

TEST_F(SpeechFileTest, OggVorbisDecodesToTheSameLength) {
  const std::string text = Repeated(3);
  const fs::path path = folder_ / "veu.ogg";
  ASSERT_EQ(Start({Engine::Upctv, "", 'c', 0, 100}, text, path, SoundFileFormat::OggVorbis),
            SpeechFileProblem::None)
      << outcome_.detail;
  WaitForEnd();
  ASSERT_EQ(outcome_.problem, SpeechFileProblem::None) << outcome_.detail;
  std::optional<SoundInfo> sound = ReadSound(path);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->format, SF_FORMAT_OGG);
  const double reference = double(ReferenceFrames("ca", 175, text));
  EXPECT_NEAR(double(sound->frames), reference, reference * 0.02);
}

TEST_F(SpeechFileTest, ProgressReachesTheUiThreadWhileTheFileIsWritten) {
  ASSERT_EQ(Start({Engine::Upctv, "", 'c', 0, 100}, Repeated(20), folder_ / "veu.wav"),
            SpeechFileProblem::None);
  EXPECT_TRUE(file_.Running());
  std::string detail;
  EXPECT_EQ(file_.Start({}, nullptr, nullptr, detail), SpeechFileProblem::Busy);
  WaitForEnd();
  EXPECT_FALSE(file_.Running());
  const std::vector<int>& seen = outcome_.progress;
  ASSERT_GT(seen.size(), 10u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen.front(), 100);
  EXPECT_EQ(seen.back(), 1000);
}

TEST_F(SpeechFileTest, CancelLeavesNoFileAndTheOneThatWasThereUntouched) {
  const fs::path path = folder_ / "veu.wav";
  std::ofstream(path, std::ios::binary) << "abans";
  ASSERT_EQ(Start({Engine::Upctv, "", 'c', 0, 100}, Repeated(200), path),
            SpeechFileProblem::None);
  ASSERT_TRUE(test::RunLoopUntil(loop_, [this] { return !outcome_.progress.empty(); },
                                 std::chrono::seconds(20)));
  file_.Cancel();
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{path});
  EXPECT_EQ(Contents(path), "abans");
  WaitForEnd();
  EXPECT_EQ(outcome_.problem, SpeechFileProblem::Cancelled);
}

// Neither a cancel (the cancel button, the progress window's close box) nor the end of the
// object (the program's exit) waits on the UI thread for the worker to finish what it is
// doing. Slowed three times, a piece of this text is a minute or two of speech, which the
// worker stretches and encodes for the best part of a second once espeak-ng has rendered it,
// telling no progress meanwhile: progress quiet for 50 ms after the first says it is there.
TEST_F(SpeechFileTest, NeitherCancelNorTheEndWaitsForThePieceBeingWritten) {
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  SpeechFileVoice slow = Sapi5("roa/ca");
  slow.rate = -10;
  for (const bool end : {false, true}) {
    SCOPED_TRACE(end ? "the end of the object" : "cancel");
    auto file = std::make_unique<EspeakSpeechFile>(loop_, folder_ / "no-modes.ini");
    ASSERT_EQ(StartOn(*file, slow, Repeated(8), folder_ / "veu.ogg", SoundFileFormat::OggVorbis),
              SpeechFileProblem::None);
    std::size_t told = 0;
    steady_clock::time_point lastTold;
    // Wakes the loop to look at the time when nothing else does.
    const TimerId look = loop_.StartTimer(5, [] {});
    const bool quiet = test::RunLoopUntil(
        loop_,
        [&] {
          if (outcome_.progress.size() != told) {
            told = outcome_.progress.size();
            lastTold = steady_clock::now();
          }
          return told > 0 && steady_clock::now() - lastTold > milliseconds(50);
        },
        std::chrono::seconds(20));
    loop_.StopTimer(look);
    ASSERT_TRUE(quiet) << "no progress came";
    ASSERT_FALSE(outcome_.ended) << "written before it could be cancelled";
    const auto before = steady_clock::now();
    if (end)
      file.reset();
    else
      file->Cancel();
    const auto waited = steady_clock::now() - before;
    EXPECT_LT(waited, milliseconds(100))
        << std::chrono::duration_cast<milliseconds>(waited).count() << " ms";
    EXPECT_TRUE(fs::is_empty(folder_.Path())) << "the unfinished file was left";
    if (!end) {
      WaitForEnd();
      EXPECT_EQ(outcome_.problem, SpeechFileProblem::Cancelled);
    }
  }
}

TEST_F(SpeechFileTest, ProblemsBeforeTheStartAreToldAtOnce) {
  EXPECT_EQ(Start({Engine::Sapi5, "eSpeak NG Atlantean"}, "Hola", folder_ / "a.wav"),
            SpeechFileProblem::UnknownVoice);
  EXPECT_EQ(Start({Engine::Sapi4, "AB999"}, "Hola", folder_ / "a.wav"),
            SpeechFileProblem::UnknownVoice);
  EXPECT_EQ(Start({Engine::Upctv, ""}, "Hola", folder_ / "cap" / "a.wav"),
            SpeechFileProblem::CannotWrite);
  EXPECT_EQ(outcome_.detail, "No such file or directory");
  EXPECT_FALSE(file_.Running());
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

}  // namespace
}  // namespace ressona::linux_ground
