// Reading without touching the application, in featherpad over a private accessibility bus:
// F8 and F7 read what they read through the keys, and the user's selection and clipboard are
// as they left them.
#include "EditorReading.h"
#include "linux/AtspiTestSession.h"

namespace ressona::e2e {
namespace {

class UntouchedReadingTest : public EditorReading {
 protected:
  void SetUp() override {
    // Before anything starts: the program and the editor find the bus in the environment.
    ASSERT_TRUE(test::AtspiTestSession::Start()) << "no session bus";
    accessible_ = true;
    EditorReading::SetUp();
  }
};

TEST_F(UntouchedReadingTest, F8AndF7ReadAndLeaveTheSelectionAndTheClipboardAlone) {
  StartReading({{"PREFERENCIES", "SENSE TOCAR L'APLICACIO", "S\xCD"}});
  ClipboardHolder users("el meu text", Folder());
  PressKeys(std::vector<std::string>(9, "shift+Right"));

  std::size_t before = Heard();
  PressKeys({"F8"});
  const double selection = ReferenceSeconds("Avui plou", Wav("reference-selection"));
  EXPECT_NEAR(SpokenAfter(before), selection, 0.1 * selection) << "the selection was read";

  before = Heard();
  PressKeys({"F7"});
  const double document = ReferenceSeconds(kDocument, Wav("reference-document"));
  EXPECT_NEAR(SpokenAfter(before), document, 0.1 * document) << "the document was read";
  EXPECT_EQ(ClipboardText(), "el meu text");

  // Still selected: through the keys, F7 would have left the caret at the end, nothing
  // selected, and this F8 would read the whole document off the clipboard.
  before = Heard();
  PressKeys({"F8"});
  EXPECT_NEAR(SpokenAfter(before), selection, 0.1 * selection) << "the selection is gone";
  EXPECT_EQ(ClipboardText(), "el meu text");
}

}  // namespace
}  // namespace ressona::e2e
