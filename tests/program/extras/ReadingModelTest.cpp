#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "platform/sim/FakeSapi4.h"

namespace ressona {
namespace {

constexpr const char* kUpctvVoice = "UPCTV - Catal\xE0 - Home";
constexpr const char* kOtherUpctvVoice = "UPCTV - Catal\xE0 - Dona";
constexpr const char* kSapi4Voice = "SAPI 4 - Modes";
constexpr const char* kSapi5Voice = "SAPI 5 - Anna";

enum class Kind { Upctv, Sapi4, Sapi5 };

std::string Name(Kind kind) {
  switch (kind) {
    case Kind::Upctv:
      return "UPCTV";
    case Kind::Sapi4:
      return "SAPI4";
    case Kind::Sapi5:
      return "SAPI5";
  }
  return "";
}

// Every engine present: the four UPCTV voices, one SAPI 4 mode and one SAPI 5 voice.
class ReadingModelTest : public ProgramFixture {
 protected:
  void SetUp() override {
    upctv = &sim::FakeUpctv::Install(world);
    platform.sapi4Fake().AddMode("Modes", Guid{{7}});
    platform.voice().AddVoice(u"Anna");
    ASSERT_TRUE(Start());
    world.RunFor(1000);
    Voice().AddObserver(listener);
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
  void Choose(Kind kind) { Choose(VoiceOf(kind)); }
  static std::string VoiceOf(Kind kind) {
    switch (kind) {
      case Kind::Upctv:
        return kUpctvVoice;
      case Kind::Sapi4:
        return kSapi4Voice;
      case Kind::Sapi5:
        return kSapi5Voice;
    }
    return "";
  }

  // The last speed the UPCTV library was given; 0 when none.
  int UpctvSpeed() {
    int speed = 0;
    for (const std::string& call : upctv->Calls())
      if (call.starts_with("upcTVSetSpeed(")) speed = std::stoi(call.substr(14));
    return speed;
  }
  // What each engine holds now, as one comparable text.
  std::string EngineProperties(Kind kind) {
    switch (kind) {
      case Kind::Upctv:
        return "speed " + std::to_string(UpctvSpeed());
      case Kind::Sapi4: {
        sim::FakeSapi4& sapi4 = platform.sapi4Fake();
        return "speed " + std::to_string(sapi4.Speed()) + " pitch " +
               std::to_string(sapi4.Pitch()) + " volume " + std::to_string(sapi4.Volume());
      }
      case Kind::Sapi5: {
        sim::FakeSpeechVoice& voice = platform.voice();
        return "rate " + std::to_string(voice.Rate()) + " pitch " + std::to_string(voice.Pitch()) +
               " volume " + std::to_string(voice.Volume());
      }
    }
    return "";
  }

  void Read(const std::string& text) {
    Main().MemoTextARessona.SetText(text);
    Main().ButtonRessonaClick();
  }

  ReadingModel& Voice() { return program().Reading; }
  sim::FakeUpctv* upctv = nullptr;

  // What the model tells its observers.
  struct Listener : ReadingObserver {
    void WordReached(std::size_t offset, std::size_t length) override {
      if (onWord) onWord(offset, length);
    }
    void ReadingEnded() override { ++ends; }
    void VoiceChosen() override { ++chosen; }
    std::function<void(std::size_t, std::size_t)> onWord;
    int ends = 0;
    int chosen = 0;
  };
  Listener listener;

  void TearDown() override { Voice().RemoveObserver(listener); }
};

TEST_F(ReadingModelTest, EachEngineTellsWhatItCanTake) {
  struct Case {
    Kind kind;
    VoiceCapabilities expected;
  } cases[] = {
      {Kind::Upctv, {.rate = true, .pause = true, .words = true}},
      {Kind::Sapi4, {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true}},
      {Kind::Sapi5, {.rate = true, .pitch = true, .volume = true, .pause = true, .words = true}},
  };
  for (const Case& c : cases) {
    Choose(c.kind);
    EXPECT_EQ(Voice().Capabilities(), c.expected) << Name(c.kind);
  }
}

TEST_F(ReadingModelTest, WithoutAnEngineNothingCanBeTakenOrPaused) {
  Engines().SintetitzadorActual = "AHOTTS";
  EXPECT_EQ(Voice().Capabilities(), VoiceCapabilities{});
  EXPECT_FALSE(Voice().Pause());
  EXPECT_FALSE(Voice().Paused());
}

// Nor one without its status: the pause could never tell that something is being read.
TEST_F(ReadingModelTest, ALibraryWithoutPauseCannotPause) {
  for (const char* missing : {"upcTVPause", "upcTVStatus"}) {
    upctv = &sim::FakeUpctv::Install(world, {missing});
    Choose(kOtherUpctvVoice);  // loads the library afresh
    EXPECT_FALSE(Voice().Capabilities().pause) << missing;
    EXPECT_FALSE(Voice().Pause()) << missing;
    EXPECT_FALSE(Voice().Paused()) << missing;
    Choose(kUpctvVoice);
  }
}

// Rate +5 is 3^(1/2) times as fast; pitch -4 is 2^(-4/20) times the SAPI 4 mode's hertz;
// volume 60% is 0x9999 on both SAPI 4 channels. Values out of range go to the nearest end.
TEST_F(ReadingModelTest, ApplyReachesTheCurrentEngine) {
  struct Case {
    Kind kind;
    VoiceProperties properties;
    std::string expected;
  } cases[] = {
      {Kind::Upctv, {5, -4, 60}, "speed 173"},
      {Kind::Upctv, {-10, 0, 100}, "speed 33"},
      {Kind::Upctv, {12, 0, 100}, "speed 255"},
      {Kind::Sapi4, {5, -4, 60}, "speed 260 pitch 104 volume 2576980377"},
      {Kind::Sapi4, {-15, 15, -3}, "speed 50 pitch 170 volume 0"},
      {Kind::Sapi5, {5, -4, 60}, "rate 5 pitch -4 volume 60"},
      {Kind::Sapi5, {-15, 15, 130}, "rate -10 pitch 10 volume 100"},
  };
  for (const Case& c : cases) {
    Choose(c.kind);
    Voice().Apply(c.properties);
    EXPECT_EQ(EngineProperties(c.kind), c.expected) << Name(c.kind);
  }
}

TEST_F(ReadingModelTest, SapiFourChangesCountFromTheModesOwnValues) {
  Choose(Kind::Sapi4);
  Voice().Apply({5, -4, 60});
  Voice().Apply({0, 0, 100});
  EXPECT_EQ(EngineProperties(Kind::Sapi4), "speed 150 pitch 120 volume 4294967295");
}

// A voice with saved properties gets them when it is chosen; one without keeps what the
// engine had, so UPCTV keeps the speed that a request gave it.
TEST_F(ReadingModelTest, ChoosingAVoiceAppliesOnlyItsOwnSavedProperties) {
  program().UPCTV.VelocitatUPCTV(180);
  struct Case {
    Kind kind;
    bool saved;
    std::string expected;
  } cases[] = {
      {Kind::Upctv, false, "speed 180"},
      {Kind::Upctv, true, "speed 80"},
      {Kind::Sapi4, false, "speed 150 pitch 120 volume 4294967295"},
      {Kind::Sapi4, true, "speed 120 pitch 153 volume 2147450879"},
      {Kind::Sapi5, false, "rate 0 pitch 0 volume 100"},
      {Kind::Sapi5, true, "rate -2 pitch 7 volume 50"},
  };
  for (const Case& c : cases) {
    program().preferences.voices.clear();
    program().preferences.voices[c.saved ? VoiceOf(c.kind) : kOtherUpctvVoice] = {-2, 7, 50};
    // Away and back: a SAPI 4 mode opens afresh, a UPCTV library loads afresh.
    Choose(kOtherUpctvVoice);
    Choose(c.kind);
    EXPECT_EQ(EngineProperties(c.kind), c.expected) << Name(c.kind) << (c.saved ? " saved" : "");
  }
}

// A text of 21 characters lasts 210 virtual ms. Paused after 50 ms for a second, it is still
// being spoken 1159 ms later and ends by 1161 ms.
TEST_F(ReadingModelTest, PauseHoldsTheSpeechAndResumeGoesOnWhereItHeld) {
  for (Kind kind : {Kind::Upctv, Kind::Sapi5}) {
    Choose(kind);
    Read("abcdefghij klmnopqrs");
    world.RunFor(50);
    ASSERT_TRUE(Voice().Pause()) << Name(kind);
    EXPECT_TRUE(Voice().Paused());
    world.RunFor(1000);
    EXPECT_NE(Engines().StatusSintetitzador(), 0) << Name(kind);
    EXPECT_FALSE(Main().ButtonRessona.Enabled()) << Name(kind);

    ASSERT_TRUE(Voice().Resume()) << Name(kind);
    EXPECT_FALSE(Voice().Paused());
    world.RunFor(159);
    EXPECT_NE(Engines().StatusSintetitzador(), 0) << Name(kind);
    world.RunFor(102);  // the status timer's next tick
    EXPECT_EQ(Engines().StatusSintetitzador(), 0) << Name(kind);
    EXPECT_TRUE(Main().ButtonRessona.Enabled()) << Name(kind);
  }
}

// The facade's status is always 0 for SAPI 4; the mode's texts tell whether it speaks.
TEST_F(ReadingModelTest, PauseOrResumeHoldsASapiFourTextUntilItsModeSaysItIsDone) {
  Choose(Kind::Sapi4);
  sim::FakeSapi4& sapi4 = platform.sapi4Fake();
  Read("Bon dia");
  ASSERT_EQ(Engines().StatusSintetitzador(), 0);
  program().Actions.Run(Action::PauseResume);
  EXPECT_TRUE(sapi4.Paused());
  program().Actions.Run(Action::PauseResume);
  EXPECT_FALSE(sapi4.Paused());

  sapi4.FinishText();
  world.RunFor(1);
  const int resets = sapi4.AudioResetCount();
  program().Actions.Run(Action::PauseResume);
  EXPECT_FALSE(sapi4.Paused()) << "nothing is spoken";
  EXPECT_EQ(sapi4.AudioResetCount(), resets) << "nor stopped";

  Read("Bon dia");
  program().Actions.Run(Action::PauseResume);
  ASSERT_TRUE(sapi4.Paused());
  Main().ButtonPararClick();
  world.RunFor(1);
  EXPECT_FALSE(sapi4.Paused());
  EXPECT_FALSE(Voice().Paused());
  EXPECT_EQ(sapi4.AudioResetCount(), resets + 1);
  EXPECT_FALSE(Voice().Speaking()) << "the stop dropped the text";
}

// Every engine's words are told in the memo's text, through the loop.
TEST_F(ReadingModelTest, UpctvAndSapiFourVoicesReportTheirWordsToo) {
  const std::string text = "Bon dia,  com\testeu?";
  struct Case {
    Kind kind;
    std::function<void()> hearWord;  // "com", as the engine's thread tells it
  } cases[] = {
      {Kind::Upctv, [this] { upctv->HearWord(10, 3); }},
      {Kind::Sapi4, [this] { platform.sapi4Fake().HearWord(10); }},
  };
  for (const Case& c : cases) {
    Choose(c.kind);
    std::vector<std::string> words;
    listener.onWord = [&](std::size_t offset, std::size_t length) {
      words.push_back(Main().MemoTextARessona.Text().substr(offset, length));
    };
    Read(text);
    c.hearWord();
    EXPECT_TRUE(words.empty()) << Name(c.kind);
    world.RunFor(1);
    EXPECT_EQ(words, std::vector<std::string>{"com"}) << Name(c.kind);
    Main().ButtonPararClick();
  }
}

// The word export is our library's own: a library without it is used without it, and no
// library keeps the program's handler once it is freed.
TEST_F(ReadingModelTest, AnUpctvLibraryWithoutWordsIsUsedWithoutThem) {
  upctv = &sim::FakeUpctv::Install(world, {"upcTVSetWordHandler"});
  Choose(kOtherUpctvVoice);  // loads the library afresh
  EXPECT_EQ(Voice().Capabilities(), (VoiceCapabilities{.rate = true, .pause = true}));
  Read("Bon dia");
  EXPECT_NE(Engines().StatusSintetitzador(), 0) << "it reads as before";

  upctv = &sim::FakeUpctv::Install(world);
  Choose(kUpctvVoice);
  EXPECT_TRUE(upctv->HasWordHandler());
  program().UPCTV.Allibera();
  EXPECT_FALSE(upctv->HasWordHandler());
}

TEST_F(ReadingModelTest, SapiFourModeIsPausedAndResumed) {
  Choose(Kind::Sapi4);
  Read("Bon dia");
  ASSERT_TRUE(Voice().Pause());
  EXPECT_TRUE(platform.sapi4Fake().Paused());
  EXPECT_TRUE(Voice().Resume());
  EXPECT_FALSE(platform.sapi4Fake().Paused());
  EXPECT_FALSE(Voice().Resume()) << "nothing is paused any more";
}

TEST_F(ReadingModelTest, ResumeGoesToThePausedEngineAfterAnotherVoiceWasChosen) {
  Choose(Kind::Sapi5);
  Read("abcdefghij");
  ASSERT_TRUE(Voice().Pause());
  Choose(Kind::Sapi4);
  ASSERT_TRUE(Voice().Resume());
  EXPECT_FALSE(platform.voice().Paused());
  EXPECT_FALSE(platform.sapi4Fake().Paused());
}

// A stop while paused ends the text at once; after it the next text is heard in full time.
TEST_F(ReadingModelTest, StopWhilePausedEndsAtOnceAndTheNextTextIsNotHeld) {
  Choose(Kind::Sapi5);
  Read("abcdefghij klmnopqrs");
  world.RunFor(50);
  ASSERT_TRUE(Voice().Pause());
  Main().ButtonPararClick();
  world.RunFor(1);
  EXPECT_EQ(Chooser().ParlantSAPI5, 0);
  EXPECT_FALSE(platform.voice().Speaking());
  EXPECT_FALSE(Voice().Paused());

  Read("abcdefghij");
  world.RunFor(200);
  EXPECT_EQ(Chooser().ParlantSAPI5, 0) << "the text after the stop was held by the pause";
}

// Offsets are in the memo's text: Windows-1252, with blanks, tabs and line ends between words.
TEST_F(ReadingModelTest, WordsArriveInOrderWithTheirPlaceInTheText) {
  Choose(Kind::Sapi5);
  const std::string text = "Bon dia,  com\testeu?\r\nMolt b\xE9";
  std::vector<std::string> words;
  std::vector<std::uint64_t> times;
  listener.onWord = [&](std::size_t offset, std::size_t length) {
    words.push_back(Main().MemoTextARessona.Text().substr(offset, length));
    times.push_back(world.Elapsed());
  };
  const std::uint64_t start = world.Elapsed();
  Read(text);
  EXPECT_TRUE(words.empty()) << "words come through the loop";
  world.RunFor(5000);

  EXPECT_EQ(words, (std::vector<std::string>{"Bon", "dia,", "com", "esteu?", "Molt", "b\xE9"}));
  ASSERT_EQ(times.size(), 6u);
  // Each word at its share of the 300 ms that the text and its blank last.
  EXPECT_EQ(times.front() - start, 0u);
  EXPECT_EQ(times.back() - start, 300u * 27 / 30);
}

TEST_F(ReadingModelTest, APausedVoiceSendsNoWords) {
  Choose(Kind::Sapi5);
  int words = 0;
  listener.onWord = [&](std::size_t, std::size_t) { ++words; };
  Read("un dos tres quatre cinc sis set vuit nou deu");
  world.RunFor(1);
  ASSERT_TRUE(Voice().Pause());
  const int beforePause = words;
  world.RunFor(5000);
  EXPECT_EQ(words, beforePause);
  Voice().Resume();
  world.RunFor(5000);
  EXPECT_EQ(words, 10);
}

// The engine tells when a reading has ended, whatever the buttons show: SAPI 4's stop button
// stays lit after its text.
TEST_F(ReadingModelTest, EachEngineTellsTheEndOfAReadingOnceAndAStopEndsItAtOnce) {
  for (Kind kind : {Kind::Upctv, Kind::Sapi4, Kind::Sapi5}) {
    Choose(kind);
    const int chosen = listener.chosen;
    Choose(kind == Kind::Upctv ? kOtherUpctvVoice : kUpctvVoice);
    Choose(kind);
    EXPECT_EQ(listener.chosen, chosen + 2) << Name(kind);

    listener.ends = 0;
    Read("Bon dia");
    world.RunFor(1000);
    if (kind == Kind::Sapi4) {
      EXPECT_EQ(listener.ends, 0) << "the mode has not said the text is done";
      EXPECT_TRUE(Voice().Speaking());
      platform.sapi4Fake().FinishText();
      world.RunFor(200);
    }
    EXPECT_EQ(listener.ends, 1) << Name(kind);
    EXPECT_FALSE(Voice().Speaking()) << Name(kind);

    Read("Bon dia a tothom, com esteu avui?");
    world.RunFor(10);
    Main().ButtonPararClick();
    EXPECT_EQ(listener.ends, 2) << Name(kind) << ": the stop ends the reading";
    world.RunFor(1000);
    EXPECT_EQ(listener.ends, 2) << Name(kind);
  }
}

// A paused reading has not ended; every engine kind that can pause holds and resumes through
// the same action, VERBIO's SAPI 4 modes included.
TEST_F(ReadingModelTest, APausedReadingHasNotEndedOnAnyEngine) {
  for (Kind kind : {Kind::Upctv, Kind::Sapi4, Kind::Sapi5}) {
    Choose(kind);
    listener.ends = 0;
    Read("abcdefghij klmnopqrs");
    world.RunFor(50);
    program().Actions.Run(Action::PauseResume);
    ASSERT_TRUE(Voice().Paused()) << Name(kind);
    world.RunFor(3000);
    EXPECT_EQ(listener.ends, 0) << Name(kind);
    program().Actions.Run(Action::PauseResume);
    EXPECT_FALSE(Voice().Paused()) << Name(kind);
    if (kind == Kind::Sapi4) platform.sapi4Fake().FinishText();
    world.RunFor(1000);
    EXPECT_EQ(listener.ends, 1) << Name(kind);
  }
}

}  // namespace
}  // namespace ressona
