// An application that takes the clipboard again every 100 ms and never gives its text, while
// the program reads every text copied: the program's window comes, its loop serves a second
// start, and once that application has ended an ordinary copy is read again.
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "RessonaTest.h"
#include "SpokenLength.h"
#include "UserActions.h"

namespace ressona::e2e {
namespace {

constexpr const char* kReadCopies = "RESSONA DIRECTAMENT EL CONTINGUT DE LA CARPETA QUAN CANVIA";
constexpr const char* kSpeech = "speech";
// A start takes a second or two on a busy machine; one whose loop waited on the owner at
// every change never showed its window at all.
constexpr std::chrono::seconds kPrompt(10);
// While the owner floods, each reading it leaves empty is read as a blank, so the recording
// never rests for long; a text of a few words has been said whole well within this time.
constexpr std::chrono::seconds kSpeechEnd(8);
// As the editor tests measure it: one word more or less changes these texts by a third.
constexpr double kLengthTolerance = 0.10;

// The hostile owner, on a thread and an X connection of its own: it never reads an event, so
// every request for its text waits unanswered until it ends.
class FloodingOwner {
 public:
  FloodingOwner() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const char kName[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return;
    clipboard_ = atom->atom;
    std::free(atom);
    window_ = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    Take();
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Take();
      }
    });
  }
  ~FloodingOwner() { End(); }
  FloodingOwner(const FloodingOwner&) = delete;
  FloodingOwner& operator=(const FloodingOwner&) = delete;

  // Whether it took the clipboard and now takes it again and again.
  bool Owns() const { return thread_.joinable(); }

  // Closes the connection, as the application ending would: the clipboard has no owner then.
  void End() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_ != nullptr) xcb_disconnect(connection_);
    connection_ = nullptr;
  }

 private:
  void Take() {
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  xcb_connection_t* connection_;
  xcb_atom_t clipboard_ = XCB_ATOM_NONE;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class HostileClipboardOwnerTest : public RessonaTest {
 protected:
  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped()) return;
    for (const char* tool : {"/usr/bin/espeak-ng", "/usr/bin/xclip"})
      if (!std::filesystem::exists(tool)) GTEST_SKIP() << "needs " << tool;
  }

  std::size_t Heard() { return ReadRecording(Wav(kSpeech)).samples.size(); }

  // Waits for speech after `heardBefore` and for its end, and compares its length with
  // espeak-ng's for `text`.
  void ExpectHeard(const std::string& text, std::size_t heardBefore) {
    ASSERT_TRUE(WaitUntil([&] {
      return SpokenSeconds(ReadRecording(Wav(kSpeech)), heardBefore) > 0;
    })) << "nothing was heard; \"" << text << "\" was expected";
    const Recording heard = WaitForSpeechEnd(Wav(kSpeech), heardBefore, kSpeechEnd);
    const double expected = ReferenceSeconds(text, Wav("reference"));
    EXPECT_NEAR(SpokenSeconds(heard, heardBefore), expected, kLengthTolerance * expected)
        << "spoken length against espeak-ng's for \"" << text << "\"";
  }
};

TEST_F(HostileClipboardOwnerTest, TheProgramAnswersAndReadsCopiesAgainOnceTheOwnerHasGone) {
  FloodingOwner owner;
  ASSERT_TRUE(owner.Owns()) << "the flooding owner could not take the clipboard";
  ChangeSetting("Ressona.ini", "LlibreriaRessona", kReadCopies, "S\xCD");  // Windows-1252 "SÍ"
  Start({"/S:U", "/I:C", "/L:1", "/SN:"}, kSpeech);
  ASSERT_TRUE(Display().WaitForWindow(kMainWindow, kPrompt))
      << "the main window did not appear within " << kPrompt.count() << " s";

  // Its loop serves a second start: the request is handed over and read.
  std::size_t before = Heard();
  EXPECT_EQ(Start({"/S:U", "/I:C", "/L:1", "/SN:", "Bona nit a tothom"}, "second")
                .WaitForExit(kPrompt),
            0)
      << "the second start was not served";
  ExpectHeard("Bona nit a tothom", before);

  owner.End();
  before = Heard();
  ClipboardHolder copy("Bon dia a tothom", Folder());
  ExpectHeard("Bon dia a tothom", before);
}

}  // namespace
}  // namespace ressona::e2e
