// Reading from a real text editor: the hot keys, the mouse, the typing echo and the copies,
// each checked by what the program read (its memo) and by how long it spoke.
#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

#include "Editor.h"
#include "RessonaTest.h"
#include "SpeechBursts.h"
#include "SpokenLength.h"
#include "UserActions.h"
#include "WindowManager.h"

namespace ressona::e2e {
namespace {

// The options of the main window that these tests turn on; the hot keys stay on.
struct Options {
  bool letters = false;
  bool words = false;
  bool sentence = false;
  bool mouseRelease = false;
  bool readCopies = false;
};

constexpr const char* kDocument =
    "Avui plou molt a Barcelona. Dem\u00E0 far\u00E0 sol.\nBona nit a tothom.";
constexpr const char* kSecondLine = "Bona nit a tothom.";

constexpr Spot kMemo = test::kMemoTextARessona.Middle();

// The program and espeak-ng give the same samples for the same text: measured, the lengths
// agree to the sample for sentences, lines, single words and letters, and differ by 4% for a
// word copied with its blank. One word more or less changes every text read here by more
// than a third.
constexpr double kLengthTolerance = 0.10;

std::string Trimmed(std::string text) {
  std::erase(text, '\r');
  const auto blank = [](char c) { return c == ' ' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  return text;
}

class EditorTest : public RessonaTest, public ::testing::WithParamInterface<EditorKind> {
 protected:
  static constexpr const char* kSpeech = "speech";
  static constexpr const char* kNothingCopied = "(nothing was copied)";

  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* tool :
         {GetParam().needs, WindowManager::kProgram, "/usr/bin/espeak-ng", "/usr/bin/xclip"})
      if (!std::filesystem::exists(tool)) GTEST_SKIP() << "needs " << tool;
    windowManager_.emplace(Folder() / "wm");
    ASSERT_TRUE(WaitUntil([this] { return Display().WindowManagerRunning(); }))
        << "the window manager did not start";
  }

  void TearDown() override {
    editor_.reset();
    clipboard_.reset();
    RessonaTest::TearDown();
    windowManager_.reset();
  }

  // Starts the editor on the document, and once it takes keys the program with `options` and
  // the Catalan male voice; the editor then has the keyboard, the caret at the document's
  // start.
  void StartReading(const Options& options) {
    OpenDocument();
    if (HasFatalFailure()) return;
    const auto yesNo = [](bool on) { return on ? "S\xCD" : "NO"; };  // Windows-1252 "SÍ"
    const std::pair<const char*, bool> settings[] = {
        {"RESSONA LLETRES", options.letters},
        {"RESSONA PARAULES", options.words},
        {"RESSONA FRASE", options.sentence},
        {"RESSONA A LAIXECAR EL CLIC", options.mouseRelease},
        {"RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA", options.readCopies},
    };
    for (const auto& [key, on] : settings)
      ChangeSetting("Ressona.ini", "LlibreriaRessona", key, yesNo(on));
    // No text: the request only chooses the voice; what it says is a blank.
    Start({"/S:U", "/I:C", "/L:1", "/SN:"}, kSpeech);
    main_ = WaitForMainWindow();
    Activate(editorWindow_);
    PressKeys({"ctrl+Home"});
  }

  // The editor on the document, once its whole text can be copied with the keys: a window can
  // show before its document takes keys (LibreOffice's does). The clipboard is left empty, as
  // the program would read what is on it at its start with the option to read copies.
  void OpenDocument() {
    const std::filesystem::path document = Folder() / "document.txt";
    std::ofstream(document, std::ios::binary) << kDocument;
    editor_.emplace(GetParam(), document, Folder() / "editor");
    std::optional<WindowId> window =
        Display().WaitForWindow(editor_->WindowPattern(), kPatience, true);
    ASSERT_TRUE(window) << GetParam().name << " did not open the document";
    editorWindow_ = *window;
    ASSERT_TRUE(WaitUntil([this] {
      Activate(editorWindow_);
      HoldOnClipboard(kNothingCopied);
      return Trimmed(CopyAll(std::chrono::seconds(2))) == kDocument;
    })) << GetParam().name << " did not take keys";
    HoldOnClipboard(kNothingCopied);
    clipboard_.reset();
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // Waits for speech after `heardBefore` and for its end, and compares its length with
  // espeak-ng's for `text`.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    Recording heard;
    ASSERT_TRUE(WaitUntil([&] {
      heard = ReadRecording(Wav(kSpeech));
      return SpokenSeconds(heard, heardBefore) > 0;
    })) << "nothing was heard; \""
        << text << "\" was expected";
    heard = WaitForSpeechEnd(Wav(kSpeech), heardBefore, kPatience);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenSeconds(heard, heardBefore), expected, kLengthTolerance * expected)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }

  void ExpectRead(const std::string& text, std::size_t heardBefore) {
    ExpectHeard(text, heardBefore);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Trimmed(MemoText()), text);
  }

  // The memo's text, copied from it as a user would; then the editor has the keyboard again.
  // Only with the option to read copies off: the copy would be read.
  std::string MemoText() {
    // On the clipboard before the click: with the option to read at the button's release, the
    // click makes the program wait for a copy, and it would take this text for that copy.
    HoldOnClipboard(kNothingCopied);
    Activate(main_);
    const int menuBar = Display().WindowGeometry(main_).height - test::kMainClientHeight;
    Click(main_, kMemo.x, menuBar + kMemo.y);
    std::string text = CopyAll();
    Activate(editorWindow_);
    return text;
  }

  // Selects all the text of the window that has the keyboard and copies it, with keys that
  // mean nothing to the program; what the copy put in place of kNothingCopied.
  std::string CopyAll(std::chrono::milliseconds limit = kPatience) {
    PressKeys({"ctrl+Home", "ctrl+shift+End", "ctrl+Insert"});
    std::string text;
    WaitUntil([&] { return (text = ClipboardText()) != kNothingCopied; }, limit);
    return text;
  }

  // The document's text read back from the editor, without CRs or the line break a word
  // processor ends it with.
  std::string DocumentText() {
    HoldOnClipboard(kNothingCopied);
    std::string text = CopyAll();
    std::erase(text, '\r');
    if (text.ends_with('\n')) text.pop_back();
    return text;
  }

  void SelectLineWithMouse(int line) { Drag(editorWindow_, 3, 600, editor_->LineMiddle(line)); }

  void HoldOnClipboard(const std::string& text) { clipboard_.emplace(text, Folder()); }

  // Types the text key by key, `pace` apart, as a user types.
  static void TypeAtPace(const std::string& text, std::chrono::milliseconds pace) {
    RunTool({"/usr/bin/xdotool", "type", "--delay", std::to_string(pace.count()), text});
  }

 private:
  std::optional<WindowManager> windowManager_;
  std::optional<Editor> editor_;
  std::optional<ClipboardHolder> clipboard_;
  WindowId main_ = 0;
  WindowId editorWindow_ = 0;
};

TEST_P(EditorTest, F7ReadsTheWholeDocument) {
  StartReading({});
  PressKeys({"ctrl+End"});
  std::size_t before = Heard();
  PressKeys({"F7"});
  ExpectRead(kDocument, before);
}

// Editors whose text the mouse selects at known places.
class EditorMouseTest : public EditorTest {};

TEST_P(EditorMouseTest, F8ReadsTheSelectionMadeWithTheKeysOrWithTheMouse) {
  StartReading({});
  PressKeys(std::vector<std::string>(9, "shift+Right"));
  std::size_t before = Heard();
  PressKeys({"F8"});
  ExpectRead("Avui plou", before);

  SelectLineWithMouse(2);
  before = Heard();
  PressKeys({"F8"});
  ExpectRead(kSecondLine, before);
}

TEST_P(EditorTest, F9ReadsTheClipboard) {
  StartReading({});
  HoldOnClipboard("Bona tarda a tothom");
  std::size_t before = Heard();
  PressKeys({"F9"});
  ExpectRead("Bona tarda a tothom", before);
}

TEST_P(EditorMouseTest, ReleasingTheMouseButtonReadsTheSelectionWithItsOption) {
  StartReading({.mouseRelease = true});
  std::size_t before = Heard();
  SelectLineWithMouse(2);
  ExpectRead(kSecondLine, before);
}

TEST_P(EditorTest, TypedLetterIsSpokenWithTheLetterOption) {
  StartReading({.letters = true});
  PressKeys({"ctrl+End"});
  std::size_t before = Heard();
  Type("b");
  ExpectRead("B", before);
}

// The capture selects the word backwards and then gives the caret back where it was: what is
// typed next follows the blank.
TEST_P(EditorTest, SpaceReadsTheWordJustTypedWithTheWordOption) {
  StartReading({.words = true});
  PressKeys({"ctrl+End", "Return"});
  std::size_t before = Heard();
  Type("hola ");
  ExpectRead("hola", before);

  Type("sol");
  EXPECT_EQ(DocumentText(), std::string(kDocument) + "\nhola sol");
}

// Typing on at a brisk and at an ordinary pace, each word read as its blank is typed: the
// capture gives the caret back after the blank, and the next word lands there, not inside
// the word just read. Each word is typed once the one before has been read: a key that comes
// while the capture still has the word selected replaces it, in any editor.
TEST_P(EditorTest, TypingGoesOnWhereItWasAfterEachWordIsRead) {
  StartReading({.words = true});
  std::string expected = kDocument;
  for (int pace : {120, 60}) {
    SCOPED_TRACE(testing::Message() << pace << " ms a key");
    PressKeys({"ctrl+End", "Return"});
    for (const char* word : {"muntanya", "bonica"}) {
      const std::size_t before = Heard();
      TypeAtPace(std::string(word) + " ", std::chrono::milliseconds(pace));
      ExpectHeard(word, before);
    }
    Type("fi");
    EXPECT_EQ(Trimmed(MemoText()), "bonica");
    expected += "\nmuntanya bonica fi";
    EXPECT_EQ(DocumentText(), expected);
  }
}

TEST_P(EditorTest, FullStopReadsTheSentenceJustTypedWithTheSentenceOption) {
  StartReading({.sentence = true});
  PressKeys({"ctrl+End", "Return"});
  std::size_t before = Heard();
  Type("Plou fort.");
  ExpectRead("Plou fort.", before);
}

TEST_P(EditorTest, F10ReadsWordAfterWordUntilF11) {
  StartReading({});
  SpeechBursts words(Wav(kSpeech), Heard());
  PressKeys({"F10"});
  ASSERT_TRUE(words.WaitForCount(3, kPatience)) << "words heard: " << words.Starts().size();
  PressKeys({"F11"});

  // A reading that goes on takes its next word well within this quiet.
  words.WaitForQuiet(std::chrono::milliseconds(1500), kPatience);
  EXPECT_EQ(words.Starts().size(), 3u);
  // The third word may have been cut short by F11.
  const char* expected[] = {"Avui", "plou"};
  for (std::size_t i = 0; i < 2; ++i) {
    const double spoken = SpokenSeconds(words.Heard(), words.Starts()[i], words.Starts()[i + 1]);
    const double reference = ReferenceSeconds(expected[i], Wav("reference"));
    EXPECT_NEAR(spoken, reference, kLengthTolerance * reference) << expected[i];
  }
  EXPECT_EQ(Trimmed(MemoText()), "molt");
}

// F8 with nothing selected copies nothing; the user's own copy, made after the capture has
// waited its time, is not read for it, and its selection stays where the user made it.
TEST_P(EditorTest, ACaptureWhoseCopyNeverComesLeavesTheUsersLaterCopyAlone) {
  StartReading({});
  std::size_t before = Heard();
  PressKeys({"F8"});
  // The user copies seconds later: well after the program's wait for its copy (2 s) is over.
  std::this_thread::sleep_for(std::chrono::milliseconds(4000));
  PressKeys({"shift+Right", "shift+Right", "shift+Right", "shift+Right", "ctrl+c"});
  SpeechBursts nothing(Wav(kSpeech), before);
  nothing.WaitForQuiet(std::chrono::milliseconds(1500), kPatience);
  EXPECT_TRUE(nothing.Starts().empty()) << "something was read";
  // The selection is where the user left it: the next key replaces it.
  Type("Ahir");
  EXPECT_EQ(DocumentText(), "Ahir" + std::string(kDocument).substr(4));
}

TEST_P(EditorTest, OrdinaryCopyIsReadWithTheCopyOption) {
  StartReading({.readCopies = true});
  PressKeys({"ctrl+End", "shift+Home"});
  std::size_t before = Heard();
  PressKeys({"ctrl+c"});
  ExpectHeard(kSecondLine, before);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorTest,
                         ::testing::Values(kMousepad, kFeatherpad, kPlainTextView, kLibreOffice),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Editors, EditorMouseTest,
                         ::testing::Values(kMousepad, kFeatherpad, kPlainTextView),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ressona::e2e
