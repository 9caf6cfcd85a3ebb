#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#ifdef RESSONA_CONTRACT_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#endif

#include "Sapi4Grounds.h"
#include "common/Text.h"
#include "support/WaitUntil.h"

namespace ressona::contract {
namespace {

// ITTSBufNotifySink's interface ID, as the program passes it.
constexpr Guid kBufNotifySink{{0x40, 0x3D, 0x96, 0xE4, 0x43, 0xC7, 0xCD, 0x11, 0x80, 0xE5, 0x00,
                               0xAA, 0x00, 0x3E, 0x4B, 0x50}};
const std::string kLong =
    "Hi havia una vegada un pastor que vivia a la muntanya amb el seu ramat d'ovelles.";

struct Mode {
  std::string name;
  Guid id;
};

template <typename Ground>
class Sapi4Contract : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sapi4().CreateAudioDestination(&device_), S_OK);
    ASSERT_EQ(device_->DeviceNumSet(WAVE_MAPPER), S_OK);
    ASSERT_EQ(sapi4().CreateEnumerator(&enumerator_), S_OK);
    ASSERT_EQ(enumerator_->Reset(), S_OK);
  }

  Sapi4& sapi4() { return ground_.sapi4(); }

  // As the program reads it: one record a call, until a call fetches nothing.
  std::vector<Mode> Enumerate() {
    std::vector<Mode> modes;
    for (;;) {
      ModeInfo record;
      record.fill(0xCC);
      std::uint32_t fetched = 0;
      HRESULT result = enumerator_->Next(1, &record, &fetched);
      if (fetched == 0) {
        EXPECT_EQ(result, S_FALSE);
        return modes;
      }
      EXPECT_EQ(result, S_OK);
      const auto* name = record.data() + kModeNameOffset;
      Mode mode{std::string(name, std::find(name, name + kModeNameSize, std::uint8_t{0})), {}};
      std::memcpy(mode.id.bytes.data(), record.data() + kModeIdOffset, mode.id.bytes.size());
      modes.push_back(mode);
    }
  }

  // Opens the mode named `name`, as the program does.
  std::shared_ptr<Sapi4Central> Select(const std::string& name) {
    std::vector<Mode> modes = Enumerate();
    auto mode = std::find_if(modes.begin(), modes.end(),
                             [&](const Mode& each) { return each.name == name; });
    EXPECT_NE(mode, modes.end()) << name;
    if (mode == modes.end()) return nullptr;
    std::shared_ptr<Sapi4Central> central;
    EXPECT_EQ(enumerator_->Select(mode->id, &central, device_), S_OK);
    EXPECT_EQ(enumerator_->Reset(), S_OK);
    return central;
  }

  static HRESULT Speak(Sapi4Central& central, const std::string& text,
                       std::shared_ptr<Sapi4BufNotifySink> sink = nullptr) {
    return central.TextData(0, 0, text.c_str(), static_cast<std::uint32_t>(text.size() + 1),
                            std::move(sink), kBufNotifySink);
  }

  Ground ground_;
  std::shared_ptr<Sapi4AudioDevice> device_;
  std::shared_ptr<Sapi4Enum> enumerator_;
};

// What one text's notify sink heard, from whichever thread told it.
class HeardText : public Sapi4BufNotifySink {
 public:
  void WordPosition(std::uint32_t byteOffset) override {
    std::lock_guard lock(mutex_);
    words_.push_back(byteOffset);
  }
  void TextDataDone() override {
    std::lock_guard lock(mutex_);
    ++done_;
  }
  std::vector<std::uint32_t> Words() {
    std::lock_guard lock(mutex_);
    return words_;
  }
  int Done() {
    std::lock_guard lock(mutex_);
    return done_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::uint32_t> words_;
  int done_ = 0;
};

TYPED_TEST_SUITE(Sapi4Contract, Sapi4GroundTypes);

TYPED_TEST(Sapi4Contract, YieldsEveryModeInOrderOneRecordAtATimeAndAgainAfterReset) {
  std::vector<Mode> modes = this->Enumerate();
  std::vector<std::string> names;
  for (const Mode& mode : modes) names.push_back(mode.name);
  // The last name fills its field with no terminating zero and still reads whole.
  EXPECT_EQ(names, GroundModeNames());

  for (std::size_t i = 0; i < modes.size(); ++i) {
    EXPECT_NE(modes[i].id, Guid{}) << i;
    for (std::size_t j = i + 1; j < modes.size(); ++j) EXPECT_NE(modes[i].id, modes[j].id) << i;
  }
  // Past the end, every call fetches nothing.
  EXPECT_TRUE(this->Enumerate().empty());

  ASSERT_EQ(this->enumerator_->Reset(), S_OK);
  std::vector<Mode> again = this->Enumerate();
  ASSERT_EQ(again.size(), modes.size());
  for (std::size_t i = 0; i < modes.size(); ++i) EXPECT_EQ(again[i].id, modes[i].id) << i;
}

TYPED_TEST(Sapi4Contract, UnknownModeIdFailsWithATextAndOpensNothing) {
  std::vector<Mode> modes = this->Enumerate();
  ASSERT_FALSE(modes.empty());
  Guid altered = modes.front().id;
  altered.bytes[15] ^= 0xFF;
  Guid made{{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0xED, 0xCB, 0xA9, 0x87, 0x65,
             0x43, 0x21}};
  for (const Guid& unknown : {Guid{}, altered, made}) {
    std::shared_ptr<Sapi4Central> central;
    HRESULT result = this->enumerator_->Select(unknown, &central, this->device_);
    EXPECT_LT(result, 0);
    EXPECT_EQ(central, nullptr);
    std::string text = this->sapi4().ErrorText(result);
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(text.starts_with("Error 0x")) << text;
  }
}

TYPED_TEST(Sapi4Contract, FailureCodesReadAsTheSystemWordsThem) {
  EXPECT_EQ(this->sapi4().ErrorText(REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_EQ(this->sapi4().ErrorText(E_FAIL), "Unspecified error");
}

// A text sent while the mode speaks is taken without a reset in between, and a reset
// silences what is queued and what is not.
TYPED_TEST(Sapi4Contract, TextDataTakesTextsWhileSpeakingAndAudioResetAlwaysSucceeds) {
  std::shared_ptr<Sapi4Central> central = this->Select("CD010");
  ASSERT_NE(central, nullptr);
  EXPECT_EQ(central->AudioReset(), S_OK);  // silent

  EXPECT_EQ(this->Speak(*central, kLong), S_OK);
  EXPECT_EQ(this->Speak(*central, kLong), S_OK);
  EXPECT_EQ(this->Speak(*central, ""), S_OK);
  EXPECT_EQ(central->AudioReset(), S_OK);
  EXPECT_EQ(central->AudioReset(), S_OK);

  EXPECT_EQ(this->Speak(*central, "Bon dia. Caf\xE8 amb llet."), S_OK);
  EXPECT_EQ(central->AudioReset(), S_OK);
}

// Every text's sink hears its end once, also an empty text's and those a reset or the release
// of the mode drops; the central object does not keep a sink past it.
TYPED_TEST(Sapi4Contract, EachTextsSinkHearsItsEndOnceWhateverEndsIt) {
  std::shared_ptr<Sapi4Central> central = this->Select("CD010");
  ASSERT_NE(central, nullptr);
  std::vector<std::shared_ptr<HeardText>> texts;
  for (int i = 0; i < 5; ++i) texts.push_back(std::make_shared<HeardText>());
  ASSERT_EQ(this->Speak(*central, "", texts[0]), S_OK);
  ASSERT_EQ(this->Speak(*central, kLong, texts[1]), S_OK);
  ASSERT_EQ(this->Speak(*central, kLong, texts[2]), S_OK);
  ASSERT_EQ(central->AudioReset(), S_OK);
  ASSERT_EQ(this->Speak(*central, kLong, texts[3]), S_OK);
  ASSERT_EQ(this->Speak(*central, kLong, texts[4]), S_OK);
  central.reset();

  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(test::WaitUntil([&] { return texts[i]->Done() > 0; }, std::chrono::seconds(10)))
        << "text " << i;
    EXPECT_EQ(texts[i]->Done(), 1) << "text " << i;
    EXPECT_EQ(texts[i].use_count(), 1) << "text " << i << "'s sink is still held";
  }
}

// The program drops its central object before it selects the next mode: nothing else may
// keep the first mode open.
TYPED_TEST(Sapi4Contract, SelectingASecondModeAfterReleasingTheFirstLeavesTheFirstClosed) {
  std::shared_ptr<Sapi4Central> first = this->Select("FE010");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(this->Speak(*first, kLong), S_OK);
  std::weak_ptr<Sapi4Central> firstSeen = first;
  first.reset();

  std::shared_ptr<Sapi4Central> second = this->Select("EB010");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(firstSeen.expired());
  EXPECT_EQ(this->Speak(*second, kLong), S_OK);
  EXPECT_EQ(second->AudioReset(), S_OK);
}

#ifdef RESSONA_CONTRACT_LINUX
// The linux ground's registry: whatever the user's file holds, the four defaults come first
// and every line that names no usable mode is skipped with its own warning. A mode listed as
// "SAPI 4 - " and a name of more than 40 characters is longer than the 49 characters the voice
// setting keeps: it is listed, with a warning that a restart will not restore it.
TEST(Sapi4ModesFile, SkipsBadLinesWithAWarningEachAndKeepsTheDefaults) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> added;  // Windows-1252
    std::vector<int> skippedLines;
    std::vector<int> sessionOnlyLines = {};
  };
  // 40 characters in Windows-1252, 41 bytes in UTF-8.
  const std::string fortyAccented = "J\u00FAlia " + std::string(34, 'a');
  const std::string fortyOne(41, 'b');
  const std::vector<Case> cases{
      {"no file", "", {}, {}},
      {"good lines, UTF-8, comments and blanks",
       "; mine\r\n\r\nJ\u00FAlia = ca+f2\r\nPau=es\n", {"J\xFAlia", "Pau"}, {}},
      {"garbage",
       "Laia=ca+f2\nnothing here\n=ca\nNom=\nNom=xx-nobody\nNom=ca+nobody\n" +
           std::string(kModeNameSize + 1, 'x') + "=ca\n\x01\xFF\xFE=\x80\nAO010=es\n",
       {"Laia", "AO010"}, {2, 3, 4, 5, 6, 7, 8}},
      {"names at the length the setting keeps",
       std::string(40, 'a') + "=ca\n" + fortyAccented + "=ca\nbad\n" + fortyOne + " = es\n",
       {std::string(40, 'a'), Utf8ToAnsi(fortyAccented), fortyOne}, {3}, {4}},
  };
  for (const Case& c : cases) {
    const test::TemporaryFolder folder("ressona-sapi4-file");
    const std::filesystem::path file = folder / linux_ground::kSapi4ModesFile;
    if (!c.file.empty()) std::ofstream(file, std::ios::binary) << c.file;

    std::ostringstream warnings;
    linux_ground::EspeakSapi4 sapi4(file, warnings);
    std::shared_ptr<Sapi4Enum> enumerator;
    ASSERT_EQ(sapi4.CreateEnumerator(&enumerator), S_OK) << c.what;
    std::vector<std::string> names;
    ModeInfo record;
    std::uint32_t fetched = 0;
    while (enumerator->Next(1, &record, &fetched) == S_OK && fetched == 1)
      names.emplace_back(reinterpret_cast<const char*>(record.data() + kModeNameOffset));
    std::vector<std::string> expected{"AO010", "CD010", "EB010", "FE010"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(names, expected) << c.what;

    std::map<int, std::string> warned;
    for (int line : c.skippedLines) warned[line] = " skipped";
    for (int line : c.sessionOnlyLines) warned[line] = " listed for this session only";
    std::string expectedWarnings;
    for (const auto& [line, what] : warned) expectedWarnings += "line " + std::to_string(line) + what;
    std::string seen;
    std::istringstream lines(warnings.str());
    for (std::string line; std::getline(lines, line);) {
      std::size_t at = line.find("line ");
      seen += at == std::string::npos ? line : line.substr(at, line.find(':', at) - at);
    }
    EXPECT_EQ(seen, expectedWarnings) << c.what << "\n" << warnings.str();
  }
}

// The words of a text heard to its end, as byte offsets in the Windows-1252 text, then its end.
TEST(Sapi4Words, EachWordIsToldByItsFirstBytesPlaceThenTheEnd) {
  LinuxSapi4Ground ground;
  std::shared_ptr<Sapi4Enum> enumerator;
  ASSERT_EQ(ground.sapi4().CreateEnumerator(&enumerator), S_OK);
  ModeInfo mode{};
  std::uint32_t fetched = 0;
  ASSERT_EQ(enumerator->Next(1, &mode, &fetched), S_OK);
  Guid id;
  std::memcpy(id.bytes.data(), mode.data() + kModeIdOffset, id.bytes.size());
  std::shared_ptr<Sapi4Central> central;
  ASSERT_EQ(enumerator->Select(id, &central, nullptr), S_OK);
  auto heard = std::make_shared<HeardText>();
  const std::string text = "Caf\xE8 amb  llet, si us plau.";
  ASSERT_EQ(central->TextData(0, 0, text.c_str(), std::uint32_t(text.size() + 1), heard,
                              kBufNotifySink),
            S_OK);
  ASSERT_TRUE(test::WaitUntil([&] { return heard->Done() > 0; }, std::chrono::seconds(20)));
  EXPECT_EQ(heard->Words(), (std::vector<std::uint32_t>{0, 5, 10, 16, 19, 22}));
  EXPECT_EQ(heard->Done(), 1);
}

// A FIFO in the modes file's place would hold start-up until something wrote to it.
TEST(Sapi4ModesFile, AFifoGivesTheDefaultsAtOnceWithAWarning) {
  const test::TemporaryFolder folder("ressona-sapi4-fifo");
  const std::filesystem::path file = folder / linux_ground::kSapi4ModesFile;
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::ostringstream warnings;
  linux_ground::EspeakSapi4 sapi4(file, warnings);
  std::shared_ptr<Sapi4Enum> enumerator;
  auto made = std::async(std::launch::async, [&] { return sapi4.CreateEnumerator(&enumerator); });
  if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Lets the reader go with nothing read, so the test can end.
    close(open(file.c_str(), O_WRONLY));
    made.wait();
    FAIL() << "the modes file was waited on";
  }
  ASSERT_EQ(made.get(), S_OK);
  std::uint32_t fetched = 0;
  std::vector<ModeInfo> records(8);
  enumerator->Next(8, records.data(), &fetched);
  EXPECT_EQ(fetched, 4u) << "the four defaults";
  EXPECT_NE(warnings.str().find(file.string() + " skipped"), std::string::npos) << warnings.str();
}
#endif

}  // namespace
}  // namespace ressona::contract
