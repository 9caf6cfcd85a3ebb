// A flood of keys typed with the letter echo on: the synthesis service keeps the last ten
// letter echoes waiting and drops the older ones, never a word or a request among them, and a
// stop after the flood has only those few to end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ProcessWav.h"
#include "companions/synthesis/SynthesisService.h"
#include "support/WaitUntil.h"

namespace ressona::linux_ground {
namespace {

constexpr int kFlood = 200;
constexpr int kWaiting = SynthesisService::kWaitingEchoes;

struct End {
  std::string name;
  bool finished;
  std::int64_t bytes;
};

class LetterEchoFloodTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SpeakIntoProcessWav();
    SynthesisService::Instance().Start();
  }

  void TearDown() override {
    service_.Resume(client_);
    service_.RemoveClient(client_);
  }

  // The echo of the flood's key `index` as the program hands it over: its capital letter and
  // a blank.
  void QueueEcho(int index) {
    const std::string letter{static_cast<char>('A' + index % 26), ' '};
    Queue(letter, "key " + std::to_string(index));
  }

  void Queue(const std::string& text, const std::string& name) {
    Utterance utterance;
    utterance.text = text;
    utterance.voice = "ca";
    // Worker thread.
    utterance.onEnd = [this, name](bool finished, std::int64_t bytes) {
      std::lock_guard lock(mutex_);
      ends_.push_back({name, finished, bytes});
    };
    service_.Queue(client_, std::move(utterance));
  }

  std::vector<End> Ends() {
    std::lock_guard lock(mutex_);
    return ends_;
  }

  bool WaitForEnds(std::size_t count) {
    return test::WaitUntil([&] { return Ends().size() >= count; }, std::chrono::seconds(60));
  }

  SynthesisService& service_ = SynthesisService::Instance();
  SynthesisClient client_ = service_.AddClient();
  std::mutex mutex_;
  std::vector<End> ends_;
};

TEST_F(LetterEchoFloodTest, TheLastTenLettersAndEveryWordAreHeardInOrder) {
  // Paused, the first text is taken up and held, and the flood waits behind it.
  service_.Pause(client_);
  Queue("Bon dia.", "first");
  for (int key = 0; key < kFlood; ++key) {
    QueueEcho(key);
    if (key == kFlood / 2) Queue("paraula ", "word");
    if (key == kFlood - kWaiting / 2) Queue("Llegeix aquesta frase. ", "request");
  }
  const std::size_t dropped = kFlood - kWaiting;
  ASSERT_TRUE(WaitForEnds(dropped)) << "ends of dropped echoes: " << Ends().size();
  std::vector<End> ends = Ends();
  ASSERT_EQ(ends.size(), dropped) << "only letter echoes are dropped";
  for (std::size_t i = 0; i < dropped; ++i) {
    EXPECT_EQ(ends[i].name, "key " + std::to_string(i)) << "the oldest go first";
    EXPECT_FALSE(ends[i].finished);
  }
  EXPECT_TRUE(service_.Busy(client_));

  service_.Resume(client_);
  ASSERT_TRUE(WaitForEnds(dropped + kWaiting + 3));
  ends = Ends();
  std::vector<std::string> heard;
  for (std::size_t i = dropped; i < ends.size(); ++i) {
    EXPECT_TRUE(ends[i].finished) << ends[i].name;
    heard.push_back(ends[i].name);
  }
  std::vector<std::string> expected = {"first", "word"};
  for (int key = kFlood - kWaiting; key < kFlood; ++key) {
    expected.push_back("key " + std::to_string(key));
    if (key == kFlood - kWaiting / 2) expected.push_back("request");
  }
  EXPECT_EQ(heard, expected);
  EXPECT_FALSE(service_.Busy(client_));
}

TEST_F(LetterEchoFloodTest, AStopAfterTheFloodEndsEverythingAtOnce) {
  const std::size_t before = WavBytes().size();
  for (int key = 0; key < kFlood; ++key) QueueEcho(key);
  ASSERT_TRUE(test::WaitUntil([&] { return WavBytes().size() > before; }, std::chrono::seconds(10)))
      << "the first echo was never heard";

  // The one being spoken and the ten waiting; the rest were dropped as they came.
  EXPECT_LE(service_.Cancel(client_), kWaiting + 1);
  EXPECT_FALSE(service_.Busy(client_));
  ASSERT_TRUE(WaitForEnds(kFlood));
  int finished = 0;
  for (const End& end : Ends()) finished += end.finished ? 1 : 0;
  EXPECT_LE(finished, 1) << "only the first echo may have ended before the stop";

  // Nothing of the flood is heard after its ends: a marker then adds exactly its own length.
  const std::size_t afterStop = WavBytes().size();
  Queue("Bon dia.", "marker");
  ASSERT_TRUE(WaitForEnds(kFlood + 1));
  const End marker = Ends().back();
  EXPECT_TRUE(marker.finished);
  EXPECT_GT(marker.bytes, 0);
  EXPECT_EQ(static_cast<std::int64_t>(WavBytes().size() - afterStop), marker.bytes);
}

}  // namespace
}  // namespace ressona::linux_ground
