// Festival's Catalan voice Ona: the text as its front end takes it, and its speech against what
// Festival's own text2wave makes of the same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "speech/FestivalEngine.h"
#include "speech/FestivalText.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace ressona::linux_ground {
namespace {

constexpr int kOnaRate = 16000;

// Every sample of a text's speech from Ona, at the voice's own rate and pitch.
struct Spoken {
  std::vector<std::int16_t> samples;
  std::vector<SpeechPiece::Word> words;  // sample counted from the first piece's start
  int pieces = 0;
};

Spoken SpeakWithOna(const std::u16string& text) {
  auto speech = FestivalEngine::Instance().Speak(FestivalSentences(text), kOnaRate, 1.0, 100);
  Spoken spoken;
  for (SpeechPiece piece; speech->Next(piece); ++spoken.pieces) {
    for (SpeechPiece::Word word : piece.words) {
      word.sample += static_cast<std::int64_t>(spoken.samples.size());
      spoken.words.push_back(word);
    }
    spoken.samples.insert(spoken.samples.end(), piece.samples.begin(), piece.samples.end());
  }
  return spoken;
}

// How many samples Festival's own program makes of each text (ISO-8859-15) with Ona, each
// synthesised as one utterance as text2wave does: one program run for them all, since each
// run loads the voice anew.
std::vector<std::size_t> FestivalSamples(const std::vector<std::string>& latin9,
                                         const std::filesystem::path& folder) {
  const std::filesystem::path script = folder / "lengths.scm";
  {
    std::ofstream out(script, std::ios::binary);
    out << "(voice_upc_ca_ona_hts)\n";
    for (const std::string& text : latin9)
      out << "(format t \"%d\\n\" (cadr (assoc 'num_samples (wave.info (utt.wave (utt.synth "
             "(eval (list 'Utterance 'Text \""
          << text << "\"))))))))\n";
  }
  test::ToolResult made = test::RunTool({"/usr/bin/festival", "-b", script.string()}, {},
                                        std::chrono::seconds(120));
  EXPECT_EQ(made.exitCode, 0) << made.output;
  std::vector<std::size_t> samples;
  std::istringstream lines(made.output);
  for (std::size_t count; lines >> count;) samples.push_back(count);
  return samples;
}

class OnaTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!FestivalEngine::OnaInstalled())
      GTEST_SKIP() << "Festival's voice Ona is not installed (festival, festvox-ca-ona-hts)";
  }
};

TEST(FestivalTextTest, SplitsSentencesAndWritesEachInIso885915) {
  struct Case {
    std::u16string text;
    std::vector<std::string> sentences;
  } cases[] = {
      {u"Bon dia. Com est\u00E0s?", {"Bon dia.", "Com est\xE0s?"}},
      // A full stop inside a number, or with no blank after it, ends nothing.
      {u"Val 3.5 euros.Sí", {"Val 3.5 euros.S\xED"}},
      {u"Primer\n\n  segon; tercer", {"Primer", "segon;", "tercer"}},
      {u"l\u00B7l \u00E7 \u00EF \u00FC \u20AC \u0153", {"l\xB7l \xE7 \xEF \xFC \xA4 \xBD"}},
      // Characters beyond ISO-8859-15 take their nearest there, or a blank.
      {u"l\u2019home \u201Cs\u00ED\u201D \u2014 \u4E2D\u2026", {"l'home \"s\xED\" -  ..."}},
      {u" \n\t. ", {"."}},
      {u"", {}},
  };
  for (const Case& each : cases) {
    std::vector<std::string> got;
    for (const FestivalSentence& sentence : FestivalSentences(each.text)) {
      EXPECT_EQ(sentence.units.size(), sentence.text.size() + 1);
      got.push_back(sentence.text);
    }
    EXPECT_EQ(got, each.sentences) << std::string(each.text.begin(), each.text.end());
  }
}

// Each byte knows where it came from, so a word is reported where the user's text has it.
// Festival makes a sentence whole before it is heard: a long one without full stops is cut at
// a comma once long, and at a word's end once twice as long, never inside a word.
TEST(FestivalTextTest, CutsLongSentencesAtACommaOrElseBetweenWords) {
  const std::u16string words20 = u"u dos tres quatre cinc sis set vuit nou deu onze dotze ";
  std::u16string commas, blanks;
  for (int i = 0; i < 6; ++i) commas += words20 + u"i, ";
  for (int i = 0; i < 12; ++i) blanks += words20;
  for (const std::u16string& text : {commas, blanks}) {
    const std::vector<FestivalSentence> sentences = FestivalSentences(text);
    ASSERT_GT(sentences.size(), 1u);
    std::string joined;
    for (const FestivalSentence& sentence : sentences) {
      EXPECT_LT(sentence.text.size(), 2 * 200 + 20u);
      EXPECT_NE(sentence.text.back(), ' ');
      joined += sentence.text + " ";
    }
    EXPECT_EQ(joined, std::string(text.begin(), text.end()));
    EXPECT_EQ(sentences[0].text.back() == ',', text == commas);
  }
}

TEST(FestivalTextTest, KeepsWhereEachByteStandsInTheText) {
  const std::vector<FestivalSentence> sentences =
      FestivalSentences(u"A.  B\u2026c\U0001F600d. E");
  ASSERT_EQ(sentences.size(), 3u);
  EXPECT_EQ(sentences[1].text, "B...c d.");
  EXPECT_EQ(sentences[1].units, (std::vector<std::int32_t>{4, 5, 5, 5, 6, 7, 9, 10, 11}));
}

// Festival's Catalan front end reads ISO-8859-15: each word, as the program hands it over,
// is spoken as long as Festival's own program speaks the same word written in ISO-8859-15. A
// word handed over in another encoding is read as other letters, and its length differs.
TEST_F(OnaTest, ReadsEachCatalanLetterAsFestivalItselfDoes) {
  test::TemporaryFolder folder;
  const struct {
    std::u16string word;
    std::string latin9;
  } words[] = {
      {u"dem\u00E0", "dem\xE0"},       {u"caf\u00E8", "caf\xE8"},
      {u"tamb\u00E9", "tamb\xE9"},     {u"cam\u00ED", "cam\xED"},
      {u"ve\u00EFna", "ve\xEFna"},     {u"aix\u00F2", "aix\xF2"},
      {u"can\u00E7\u00F3", "can\xE7\xF3"}, {u"\u00FAnic", "\xFAnic"},
      {u"ping\u00FC\u00ED", "ping\xFC\xED"}, {u"col\u00B7legi", "col\xB7legi"},
  };
  std::vector<std::string> latin9;
  for (const auto& each : words) latin9.push_back(each.latin9);
  const std::vector<std::size_t> theirs = FestivalSamples(latin9, folder.Path());
  ASSERT_EQ(theirs.size(), latin9.size());
  for (std::size_t i = 0; i < latin9.size(); ++i) {
    const std::size_t ours = SpeakWithOna(words[i].word).samples.size();
    EXPECT_GT(theirs[i], 0u);
    EXPECT_NEAR(double(ours), double(theirs[i]), theirs[i] * 0.01) << latin9[i];
  }
}

TEST_F(OnaTest, HandsOverEachSentenceWithItsWordsWhereTheTextHasThem) {
  const Spoken spoken = SpeakWithOna(u"Bon dia, col\u00B7legues.  Qu\u00E8 tal?");
  EXPECT_EQ(spoken.pieces, 2);
  std::vector<std::pair<int, int>> places;
  for (const SpeechPiece::Word& word : spoken.words) places.emplace_back(word.position, word.length);
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 3}, {4, 3}, {9, 10}, {22, 3}, {26, 3}}));
  for (std::size_t i = 1; i < spoken.words.size(); ++i)
    EXPECT_GT(spoken.words[i].sample, spoken.words[i - 1].sample) << i;
  EXPECT_LT(spoken.words.back().sample, static_cast<std::int64_t>(spoken.samples.size()));
}

// A cancelled text hands over nothing more at once, even while Festival is still at work on
// it, and the next text is spoken whole.
TEST_F(OnaTest, CancelEndsTheTextAtOnceAndTheNextIsSpokenWhole) {
  std::u16string longText;
  for (int i = 0; i < 10; ++i) longText += u"Hi havia una vegada un pastor que vivia a la muntanya. ";
  auto speech = FestivalEngine::Instance().Speak(FestivalSentences(longText), kOnaRate, 1.0, 100);
  SpeechPiece piece;
  ASSERT_TRUE(speech->Next(piece));
  EXPECT_FALSE(piece.samples.empty());
  speech->Cancel();
  EXPECT_FALSE(speech->Next(piece));

  EXPECT_EQ(SpeakWithOna(u"Bon dia. Bona nit.").pieces, 2);
}

TEST_F(OnaTest, VolumeScalesTheSamples) {
  auto loudest = [](const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (std::int16_t s : samples) most = std::max(most, std::abs(int(s)));
    return most;
  };
  const Spoken full = SpeakWithOna(u"Bon dia.");
  auto half = FestivalEngine::Instance().Speak(FestivalSentences(u"Bon dia."), kOnaRate, 1.0, 50);
  SpeechPiece piece;
  ASSERT_TRUE(half->Next(piece));
  EXPECT_NEAR(loudest(piece.samples), loudest(full.samples) / 2, 2);
}

}  // namespace
}  // namespace ressona::linux_ground
