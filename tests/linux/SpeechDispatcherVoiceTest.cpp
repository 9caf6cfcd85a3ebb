// speech-dispatcher's voices in the SAPI 5 voice, against a speech-dispatcher of the test's own
// (its settings and socket in a temporary folder, espeak-ng its module, its sound to the test
// command's sound server), and against servers that are dead or absent.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/QtEventLoop.h"
#include "common/Text.h"
#include "speech/SpeechDispatcherConnection.h"
#include "speech/SpeechDispatcherVoices.h"
#include "speech/SystemSpeechVoice.h"
#include "support/PrivateSpeechDispatcher.h"
#include "support/RunLoopUntil.h"
#include "support/TemporaryFolder.h"
#include "support/TestApplication.h"
#include "support/WaitUntil.h"

namespace ressona::linux_ground {
namespace {

using namespace std::chrono_literals;
using Event = SpeechDispatcherConnection::Event;

constexpr char16_t kCatalan[] = u"Speech Dispatcher espeak-ng Catalan";
constexpr char16_t kShortText[] = u"Bon dia. ";
// Some twenty seconds of speech: far longer than any wait for a stop below.
constexpr char16_t kLongText[] =
    u"Bon dia a tothom. Avui fa sol i anirem a passejar pel parc de la ciutat. Després "
    u"dinarem a casa dels avis, que viuen a prop del riu, i a la tarda llegirem una estona. "
    u"Al vespre farem un sopar petit amb els amics i parlarem del viatge de l'estiu. ";

std::vector<std::shared_ptr<SpeechDispatcherVoiceToken>> SpeechDispatcherTokens(
    SpeechVoice& voice) {
  std::vector<std::shared_ptr<SpeechDispatcherVoiceToken>> found;
  const std::unique_ptr<VoiceTokens> tokens = voice.GetVoices(u"", u"");
  for (std::int32_t i = 0; i < tokens->Count(); ++i)
    if (auto ours = std::dynamic_pointer_cast<SpeechDispatcherVoiceToken>(tokens->Item(i)))
      found.push_back(std::move(ours));
  return found;
}

// The events of one connection, as libspeechd's event thread reports them.
class EventLog {
 public:
  void Add(std::size_t message, Event event, const std::string&) {
    if (event == Event::Mark) return;
    std::lock_guard lock(mutex_);
    events_[message].push_back(event);
  }
  std::vector<Event> Of(std::size_t message) {
    std::lock_guard lock(mutex_);
    return events_[message];
  }

 private:
  std::mutex mutex_;
  std::map<std::size_t, std::vector<Event>> events_;
};

// One server for the suite. Listing espeak-ng's module takes seconds, so the tests that speak
// start from a kept list, as an earlier start left it; the first test lists for itself.
class SpeechDispatcherVoiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::EnsureApplication();
    setenv("RESSONA_AUDIO", "null", 0);
    folder_ = new test::TemporaryFolder("ressona-speechd");
    server_ = new test::PrivateSpeechDispatcher(folder_->Path());
    environment_ = new test::ScopedEnvironment({{"SPEECHD_ADDRESS", server_->Address()},
                                                {"XDG_CACHE_HOME", (*folder_ / "cache").string()},
                                                {"RESSONA_SPEECHD", "1"}});
    WriteVoiceList(SpeechDispatcherVoices::ListFile(), {{"espeak-ng", "Catalan", "ca"}});
  }
  static void TearDownTestSuite() {
    delete environment_;
    delete server_;
    delete folder_;
  }

  void SetUp() override {
    voice_.Connect();
    voice_.SetEventSink([this](std::int32_t dispId, std::int32_t stream, std::int64_t) {
      if (dispId == SpeechVoice::kEventEndStream) ends_.push_back(stream);
    });
  }

  // The listing waits only a moment for the server, as the chooser is built during start-up;
  // a busy machine may take longer to connect, so the test asks again until it has connected.
  void ChooseCatalan() {
    std::shared_ptr<SpeechDispatcherVoiceToken> catalan;
    test::WaitUntil(
        [&] {
          for (const auto& token : SpeechDispatcherTokens(voice_))
            if (token->GetDescription(0) == kCatalan) catalan = token;
          return catalan != nullptr;
        },
        10s, 50ms);
    if (!catalan) FAIL() << "no voice named " << Utf16ToUtf8(kCatalan);
    voice_.SetVoice(catalan);
  }

  // UI thread: runs the loop until `count` texts have ended.
  void AwaitEnds(std::size_t count, std::chrono::milliseconds limit) {
    EXPECT_TRUE(test::RunLoopUntil(loop_, [&] { return ends_.size() >= count; }, limit))
        << ends_.size() << " of " << count << " texts ended";
  }

  static inline test::TemporaryFolder* folder_ = nullptr;
  static inline test::PrivateSpeechDispatcher* server_ = nullptr;
  static inline test::ScopedEnvironment* environment_ = nullptr;

  QtEventLoop loop_;
  SystemSpeechVoice voice_{loop_};
  std::vector<std::int32_t> ends_;
};

TEST_F(SpeechDispatcherVoiceTest, ListsEachVoiceOnceUnderARestorableName) {
  test::ScopedEnvironment noList(std::map<std::string, std::string>{
      {"XDG_CACHE_HOME", (*folder_ / "cache-made-here").string()}});
  {
    SystemSpeechVoice first(loop_);
    first.GetVoices(u"", u"");
  }
  ASSERT_TRUE(test::WaitUntil(
      [] { return std::filesystem::exists(SpeechDispatcherVoices::ListFile()); }, 120s))
      << "speech-dispatcher's voices were never listed";
  SystemSpeechVoice next(loop_);
  const auto tokens = SpeechDispatcherTokens(next);
  std::set<std::string> names;
  for (const auto& token : tokens) {
    const std::string name = "SAPI 5 - " + Utf16ToAnsi(token->GetDescription(0));
    EXPECT_LE(name.size(), 49u) << name;
    EXPECT_NE(name.back(), ' ') << name;
    EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
  }
  EXPECT_TRUE(names.count("SAPI 5 - " + Utf16ToAnsi(kCatalan)));
  // Variants are left out: espeak-ng's module names thousands of them.
  EXPECT_LT(tokens.size(), 1000u);
}

TEST_F(SpeechDispatcherVoiceTest, LeftOutWhenTheUserSaysSo) {
  test::ScopedEnvironment optOut(
      std::map<std::string, std::string>{{"RESSONA_SPEECHD", "0"}});
  SystemSpeechVoice voice(loop_);
  EXPECT_TRUE(SpeechDispatcherTokens(voice).empty());
  EXPECT_GT(voice.GetVoices(u"", u"")->Count(), 0) << "espeak-ng's voices went too";
}

TEST_F(SpeechDispatcherVoiceTest, AMessageBeginsAndEndsOnTheServer) {
  EventLog log;
  SpeechDispatcherConnection connection(
      SpeechDispatcherVoices::ListFile(),
      [&log](std::size_t message, Event event, const std::string& mark) {
        log.Add(message, event, mark);
      });
  ASSERT_FALSE(connection.Voices(10s).empty());
  std::atomic<std::size_t> message = 0;
  connection.Post([&](SpeechDispatcherSession& session) {
    message = session.Say({.module = "espeak-ng", .voice = "Catalan"},
                          SpeechDispatcherSsml(kShortText));
  });
  ASSERT_TRUE(test::WaitUntil([&] { return message != 0 && !log.Of(message).empty() &&
                                           log.Of(message).back() == Event::End; },
                              30s));
  EXPECT_EQ(log.Of(message), (std::vector<Event>{Event::Begin, Event::End}));
}

TEST_F(SpeechDispatcherVoiceTest, ACancelStopsTheMessageBeingSpoken) {
  EventLog log;
  SpeechDispatcherConnection connection(
      SpeechDispatcherVoices::ListFile(),
      [&log](std::size_t message, Event event, const std::string& mark) {
        log.Add(message, event, mark);
      });
  ASSERT_FALSE(connection.Voices(10s).empty());
  std::atomic<std::size_t> message = 0;
  connection.Post([&](SpeechDispatcherSession& session) {
    message = session.Say({.module = "espeak-ng", .voice = "Catalan"},
                          SpeechDispatcherSsml(kLongText));
  });
  ASSERT_TRUE(test::WaitUntil([&] { return message != 0 && !log.Of(message).empty(); }, 30s));
  connection.Post([](SpeechDispatcherSession& session) { session.Cancel(); });
  // Well before the text would have ended by itself.
  ASSERT_TRUE(test::WaitUntil([&] { return log.Of(message).size() == 2; }, 5s));
  EXPECT_EQ(log.Of(message), (std::vector<Event>{Event::Begin, Event::Cancel}));
}

TEST_F(SpeechDispatcherVoiceTest, EachTextEndsOnceInTheOrderGiven) {
  ChooseCatalan();
  const std::int32_t first = voice_.Speak(kShortText, SpeechVoice::kFlagsAsync);
  const std::int32_t second = voice_.Speak(kShortText, SpeechVoice::kFlagsAsync);
  AwaitEnds(2, 30s);
  // A third text's end comes after any second end of the first two would have.
  const std::int32_t third = voice_.Speak(kShortText, SpeechVoice::kFlagsAsync);
  AwaitEnds(3, 30s);
  EXPECT_EQ(ends_, (std::vector<std::int32_t>{first, second, third}));
}

TEST_F(SpeechDispatcherVoiceTest, ReportsEachWordAsItIsReached) {
  ChooseCatalan();
  voice_.SetEventInterests(SpeechVoice::kWordInterest | 4);
  std::vector<std::pair<std::int32_t, std::int32_t>> words;
  voice_.SetWordSink([&](std::int32_t, std::int64_t, std::int32_t position, std::int32_t length) {
    words.emplace_back(position, length);
  });
  voice_.Speak(u"Bon dia, \u00E0via! ", SpeechVoice::kFlagsAsync);
  AwaitEnds(1, 30s);
  EXPECT_EQ(words, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 3}, {4, 4}, {9, 5}}));
}

TEST_F(SpeechDispatcherVoiceTest, SkipEndsEveryTextAtOnceAndTheVoiceSpeaksOn) {
  ChooseCatalan();
  const std::int32_t first = voice_.Speak(kLongText, SpeechVoice::kFlagsAsync);
  const std::int32_t second = voice_.Speak(kLongText, SpeechVoice::kFlagsAsync);
  EXPECT_EQ(voice_.Skip(u"Sentence", 0x7fffffff), 2);
  // Far less than one of the texts takes to speak.
  AwaitEnds(2, 5s);
  const std::int32_t third = voice_.Speak(kShortText, SpeechVoice::kFlagsAsync);
  AwaitEnds(3, 30s);
  std::vector<std::int32_t> skipped(ends_.begin(), ends_.begin() + 2);
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(skipped, (std::vector<std::int32_t>{first, second}));
  EXPECT_EQ(ends_, (std::vector<std::int32_t>{ends_[0], ends_[1], third}));
}

TEST_F(SpeechDispatcherVoiceTest, ResumeGoesOnFromTheWordItHeld) {
  ChooseCatalan();
  voice_.SetEventInterests(SpeechVoice::kWordInterest | 4);
  std::vector<std::int32_t> words;
  voice_.SetWordSink([&](std::int32_t, std::int64_t, std::int32_t position, std::int32_t) {
    words.push_back(position);
  });
  const std::u16string text = u"u dos tres quatre cinc sis set vuit nou deu onze dotze tretze. ";
  voice_.Speak(text, SpeechVoice::kFlagsAsync);
  ASSERT_TRUE(test::RunLoopUntil(loop_, [&] { return words.size() >= 3; }, 30s));
  voice_.Pause();
  const std::size_t heardBeforeResume = words.size();
  const std::int32_t held = words.back();
  voice_.Resume();
  AwaitEnds(1, 30s);
  ASSERT_GT(words.size(), heardBeforeResume);
  // Resumed at the word it held (said again) or the one after it, never from the start.
  EXPECT_GE(words[heardBeforeResume], held);
  EXPECT_TRUE(std::is_sorted(words.begin() + heardBeforeResume, words.end()));
  EXPECT_EQ(words.back(), static_cast<std::int32_t>(text.find(u"tretze")));
  EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(SpeechDispatcherVoiceTest, SkipWhilePausedEndsAtOnceAndResumeSpeaksWhatFollows) {
  ChooseCatalan();
  voice_.Speak(kLongText, SpeechVoice::kFlagsAsync);
  voice_.Pause();
  voice_.Skip(u"Sentence", 0x7fffffff);
  AwaitEnds(1, 5s);
  const std::int32_t next = voice_.Speak(kShortText, SpeechVoice::kFlagsAsync);
  voice_.Resume();
  AwaitEnds(2, 30s);
  EXPECT_EQ(ends_.back(), next);
}

TEST(SpeechDispatcherSsmlTest, MarksEachWordAndEscapesTheText) {
  const struct {
    std::u16string text;
    std::string ssml;
  } cases[] = {
      {u"", "<speak><mark name=\"end\"/></speak>"},
      {u" a<b  & \"c\" ",
       "<speak> <mark name=\"1:3\"/>a&lt;b  <mark name=\"6:1\"/>&amp; "
       "<mark name=\"8:3\"/>&quot;c&quot; <mark name=\"end\"/></speak>"},
      // Positions count UTF-16 units; a control character XML cannot hold becomes a blank.
      {u"\U0001F600x\u0007y'", "<speak><mark name=\"0:6\"/>\xF0\x9F\x98\x80x y&apos;"
                             "<mark name=\"end\"/></speak>"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpeechDispatcherSsml(c.text), c.ssml);
}

TEST(SpeechDispatcherDescriptionsTest, EveryDescriptionFitsAndStandsApart) {
  const std::vector<SpeechDispatcherVoice> voices = {
      {"espeak-ng", "Catalan", "ca"},
      {"espeak-ng", "English (Received Pronunciation)", "en-GB-X-RP"},
      {"espeak-ng", "Chinese (Mandarin, latin as English)", "cmn"},
      {"espeak-ng", "Chinese (Mandarin, latin as Pinyin)", "cmn-LATN-PINYIN"},
      {"festival", " ona ", "ca"},
      {"festival", "ona", "ca"},
      {"espeak-ng-mbrola", "a voice whose name is far too long", "xx"},
      {"espeak-ng-mbrola", "a voice whose name is far too long too", "xx"},
  };
  const std::vector<std::u16string> expected = {
      u"Speech Dispatcher espeak-ng Catalan",
      u"Speech Dispatcher espeak-ng en-GB-X-RP",
      u"Speech Dispatcher espeak-ng cmn",
      u"Speech Dispatcher espeak-ng Chinese (M 2",
      u"Speech Dispatcher festival ona",
      u"Speech Dispatcher festival ona (ca)",
      u"Speech Dispatcher espeak-ng-mbrola xx",
      u"Speech Dispatcher espeak-ng-mbrola a v 2",
  };
  EXPECT_EQ(SpeechDispatcherDescriptions(voices), expected);
}

// A socket that takes connections and never answers them.
class SilentServer {
 public:
  explicit SilentServer(const std::filesystem::path& path) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 8) != 0)
      ADD_FAILURE() << "no socket at " << path;
  }
  ~SilentServer() { ::close(socket_); }

 private:
  int socket_ = -1;
};

struct DeadServerCase {
  const char* name;
  bool listening;  // a socket that never answers, else none at all
  friend void PrintTo(const DeadServerCase& c, std::ostream* out) { *out << c.name; }
};

class DeadSpeechDispatcherTest : public testing::TestWithParam<DeadServerCase> {};

TEST_P(DeadSpeechDispatcherTest, ListsNoneAndWaitsOnNothing) {
  test::EnsureApplication();
  test::TemporaryFolder folder("ressona-speechd-dead");
  const std::filesystem::path socket = folder / "speechd.sock";
  std::unique_ptr<SilentServer> server;
  if (GetParam().listening) server = std::make_unique<SilentServer>(socket);
  test::ScopedEnvironment environment({{"SPEECHD_ADDRESS", "unix_socket:" + socket.string()},
                                       {"XDG_CACHE_HOME", (folder / "cache").string()},
                                       {"RESSONA_SPEECHD", "1"}});
  setenv("RESSONA_AUDIO", "null", 0);
  // A list kept by an earlier start must not be taken for an answer.
  WriteVoiceList(SpeechDispatcherVoices::ListFile(), {{"espeak-ng", "Catalan", "ca"}});
  QtEventLoop loop;
  const auto start = std::chrono::steady_clock::now();
  {
    SystemSpeechVoice voice(loop);
    voice.Connect();
    EXPECT_TRUE(SpeechDispatcherTokens(voice).empty());
  }
  // Generous: the listing waits a tenth of this, and closing waits on nothing.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

INSTANTIATE_TEST_SUITE_P(Servers, DeadSpeechDispatcherTest,
                         testing::Values(DeadServerCase{"SocketThatNeverAnswers", true},
                                         DeadServerCase{"NoServer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona::linux_ground
