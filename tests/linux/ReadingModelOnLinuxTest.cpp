// The reading model over the real engines: libupctv.so, the SAPI 4 modes and the SAPI 5 voices
// on espeak-ng, each chosen in the chooser and driven through the model alone. What each can
// take, its words, the end of a reading told by the engine, pause and stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/QtEventLoop.h"
#include "app/QtFormHost.h"
#include "platform/profile/ProfileFolder.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#include "shell/Program.h"
#include "speech/EspeakSapi4.h"
#include "speech/Sapi4Modes.h"
#include "speech/SystemSpeechVoice.h"
#include "speech/UnitFormEscollirSintetitzador.h"
#include "support/RunLoopUntil.h"
#include "support/TemporaryFolder.h"
#include "support/TestApplication.h"
#include "x11/DynamicLibrary.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {
namespace {

using std::chrono::seconds;

// The real loop, forms, settings and engines; the rest of the desktop simulated.
class RealEnginesPlatform : public Platform {
 public:
  explicit RealEnginesPlatform(const std::filesystem::path& folder) : settings_(folder) {}
  Clock& clock() override { return sim_.clock(); }
  EventLoop& loop() override { return loop_; }
  Desktop& desktop() override { return sim_.desktop(); }
  FormHost& forms() override { return host_; }
  Clipboard& clipboard() override { return sim_.clipboard(); }
  Input& input() override { return sim_.input(); }
  InputHook& inputHook() override { return sim_.inputHook(); }
  KeyGrab& keyGrab() override { return sim_.keyGrab(); }
  Profile& profile() override { return settings_; }
  Library& library() override { return library_; }
  FileSystem& files() override { return sim_.files(); }
  SpeechVoice& speechVoice() override { return voice_; }
  SpeechFile& speechFile() override { return sim_.speechFile(); }
  Sapi4& sapi4() override { return sapi4_; }
  Shell& shell() override { return sim_.shell(); }
  TrayIcon& trayIcon() override { return sim_.trayIcon(); }
  StartLock& startLock() override { return sim_.startLock(); }
  FocusedText& focusedText() override { return sim_.focusedText(); }

  QtEventLoop loop_;

 private:
  sim::SimWorld world_;
  sim::SimPlatform sim_{world_};
  WindowMessages ours_;
  X11Clipboard clipboard_{ours_, loop_};
  QtFormHost host_{ours_, clipboard_};
  ProfileFolder settings_;
  DynamicLibrary library_;
  SystemSpeechVoice voice_{loop_};
  EspeakSapi4 sapi4_{settings_.Folder() / kSapi4ModesFile};
};

struct Listener : ReadingObserver {
  void WordReached(std::size_t, std::size_t) override { ++words; }
  void ReadingEnded() override { ++ends; }
  int words = 0;
  int ends = 0;
};

class ReadingModelOnLinuxTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Paced as if heard, into no sound device.
    setenv("RESSONA_AUDIO", "null", 0);
    test::EnsureApplication();
  }

  void SetUp() override {
    program_.FormEscollirSintetitzador = std::make_unique<TFormEscollirSintetitzador>(
        platform_, program_.Application, program_.Sintetitzadors, program_.UPCTV);
    program_.Reading.AddObserver(listener_);
  }
  void TearDown() override { program_.Reading.RemoveObserver(listener_); }

  // The first voice of the chooser's list whose name starts so.
  void Choose(const std::string& prefix) {
    TFormEscollirSintetitzador& chooser = *program_.FormEscollirSintetitzador;
    ui::ComboBox& list = chooser.ComboBoxSintetitzadors;
    for (int i = 0; i < list.Count(); ++i) {
      if (list.ItemText(i).rfind(prefix, 0) != 0) continue;
      list.SetItemIndex(i);
      chooser.SeleccionaVeu(list.ItemText(i));
      return;
    }
    FAIL() << "no voice starting " << prefix;
  }

  bool RunUntil(const std::function<bool()>& done, seconds limit = seconds(30)) {
    return test::RunLoopUntil(platform_.loop_, done, limit);
  }

  test::TemporaryFolder folder_{"ressona-reading"};
  RealEnginesPlatform platform_{folder_.Path()};
  Program program_{platform_};
  Listener listener_;
};

TEST_F(ReadingModelOnLinuxTest, EachEngineKindReadsPausesAndTellsTheEndThroughTheModel) {
  struct Case {
    const char* voice;
    VoiceCapabilities can;
  } cases[] = {
      {"UPCTV - Catal\xE0 - Dona", {.rate = true, .pause = true, .words = true}},
      {"SAPI 4 - ", {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true}},
      {"SAPI 5 - ", {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true}},
  };
  ReadingModel& reading = program_.Reading;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    Choose(c.voice);
    EXPECT_EQ(reading.Capabilities(), c.can);

    // A short text: its words are reported and the engine tells its end.
    listener_ = Listener{};
    reading.Speak("Bon dia a tothom.");
    ASSERT_TRUE(RunUntil([&] { return listener_.ends == 1; })) << "no end of the reading";
    EXPECT_GE(listener_.words, 3);
    EXPECT_FALSE(reading.Speaking());
    listener_.words = 0;

    // A long one, paused: it has not ended while it is held, and a stop ends it at once.
    reading.Speak("Avui fa sol i anirem a passejar pel parc de la ciutat amb els amics.");
    ASSERT_TRUE(RunUntil([&] { return listener_.words >= 2; })) << "nothing was heard";
    ASSERT_TRUE(reading.Pause());
    const int wordsAtPause = listener_.words;
    EXPECT_FALSE(RunUntil([&] { return listener_.ends > 1; }, seconds(2)))
        << "a paused reading ended";
    EXPECT_TRUE(reading.Speaking());
    EXPECT_LE(listener_.words, wordsAtPause + 1) << "words went on while paused";
    ASSERT_TRUE(reading.Resume());
    ASSERT_TRUE(RunUntil([&] { return listener_.words > wordsAtPause + 1; })) << "not resumed";
    reading.Stop();
    EXPECT_EQ(listener_.ends, 2);
    EXPECT_TRUE(RunUntil([&] { return !reading.Speaking(); }, seconds(5)));
  }
}

}  // namespace
}  // namespace ressona::linux_ground
