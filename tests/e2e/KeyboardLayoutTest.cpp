// Typing in a real editor on keyboards that are not US: the sentence echo on French AZERTY,
// whose full stop is Shift and the semicolon's key, and the letter echo on Russian, whose letter
// keys are the US letters at their places. Checked by how long the program spoke against
// espeak-ng's length for the text it should have read.
#include <cstdlib>
#include <string>

#include "EditorReading.h"

namespace ressona::e2e {
namespace {

class KeyboardLayoutTest : public EditorReading {
 protected:
  void TearDown() override {
    SetLayout("us");
    EditorReading::TearDown();
  }

  static void SetLayout(const std::string& layout) {
    const std::string command =
        std::string("setxkbmap -display ") + std::getenv("DISPLAY") + " -layout " + layout;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  void ExpectSpoken(const std::string& text, std::size_t heardBefore) {
    const double reference = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenAfter(heardBefore), reference, 0.1 * reference)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }
};

TEST_F(KeyboardLayoutTest, AFullStopTypedOnAFrenchKeyboardReadsTheSentence) {
  StartReading({{"LlibreriaRessona", "RESSONA FRASE", "S\xCD"}});
  SetLayout("fr");
  PressKeys({"ctrl+End", "Return"});
  const std::size_t before = Heard();
  Type("Plou fort.");
  ExpectSpoken("Plou fort.", before);
}

TEST_F(KeyboardLayoutTest, ALetterTypedOnARussianKeyboardIsReadAsTheUsLetterAtItsPlace) {
  StartReading({{"LlibreriaRessona", "RESSONA LLETRES", "S\xCD"}});
  SetLayout("ru");
  PressKeys({"ctrl+End"});
  const std::size_t before = Heard();
  // The key where US has B.
  PressKeys({"Cyrillic_i"});
  ExpectSpoken("B", before);
}

}  // namespace
}  // namespace ressona::e2e
