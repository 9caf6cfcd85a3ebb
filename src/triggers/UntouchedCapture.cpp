// The captures made through the accessibility bus, with the preference on or on Wayland: the
// focused application's text is read without a key typed into it or the clipboard touched.
#include "shell/UnitRessona.h"
#include "triggers/AccessibleCapture.h"
#include "triggers/CaptureText.h"
#include "triggers/WaitPumping.h"

namespace ressona {

namespace {

// The hook reports a key as it goes down, which may be before the application has inserted
// its character: the word and the sentence wait for it that long at most.
constexpr std::uint32_t kTypedCharacterWait = 200;
constexpr std::uint32_t kTypedCharacterPoll = 10;

// Waits, dispatching messages, until the character before the caret is `typed`.
void AwaitTyped(Program& program, char typed) {
  FocusedText& focused = program.platform.focusedText();
  Clock& clock = program.platform.clock();
  const std::uint32_t start = clock.GetTickCount();
  while (true) {
    const std::optional<int> caret = focused.Caret();
    if (!caret || *caret == 0) return;
    const std::optional<std::string> last = focused.Text(*caret - 1, *caret);
    if (!last || *last == std::string(1, typed)) return;
    if (static_cast<std::uint32_t>(clock.GetTickCount() - start) >= kTypedCharacterWait) return;
    WaitPumping(program.platform.loop(), clock, kTypedCharacterPoll);
  }
}

}  // namespace

bool TFormPrincipal::ReadsFocusedText() const {
  return waylandSession_ || program_.preferences.readUntouched;
}

bool TFormPrincipal::ReadUntouched(Capture capture) {
  if (!ReadsFocusedText()) return false;
  FocusedText& focused = program_.platform.focusedText();
  // On Wayland the keys reach no native application: what the bus does not give is not read.
  if (focused.FocusedRole() != FocusedText::Role::Text) return waylandSession_;
  if (capture == Capture::PreviousWord) AwaitTyped(program_, ' ');
  if (capture == Capture::Sentence) AwaitTyped(program_, '.');
  const std::optional<std::string> text = CaptureFromFocusedText(focused, capture);
  if (!text) return waylandSession_;
  // Nothing selected, or an empty text: a copy would have brought nothing to read either.
  if (text->empty()) return true;
  MemoTextARessona.Clear();
  switch (capture) {
    case Capture::PreviousWord: {
      MemoTextARessona.SetText(*text);
      // A word that ends a sentence is left to the sentence capture.
      const std::string word = RemoveSpaces(RemoveLineBreaks(*text));
      if (word.empty() || word.back() != '.') ButtonRessonaClick();
      return true;
    }
    case Capture::Sentence:
      MemoTextARessona.SetText(LastSentence(RemoveLineBreaks(*text)));
      break;
    case Capture::Document:
    case Capture::Selection:
      MemoTextARessona.SetText(*text);
      break;
  }
  ButtonRessonaClick();
  return true;
}

bool TFormPrincipal::StartUntouchedWordByWord() {
  if (!ReadsFocusedText()) return false;
  FocusedText& focused = program_.platform.focusedText();
  if (focused.FocusedRole() != FocusedText::Role::Text) return waylandSession_;
  const std::optional<int> caret = focused.Caret();
  if (!caret) return waylandSession_;
  untouchedWord_ = *caret;
  StopRequested = false;
  ReadUntouchedNextWord();
  return true;
}

void TFormPrincipal::ReadUntouchedNextWord() {
  const std::optional<std::string> rest =
      program_.platform.focusedText().Text(*untouchedWord_, *untouchedWord_ + kWordReach);
  const std::string word = rest ? NextWordOn(*rest) : std::string();
  if (word.empty()) {
    untouchedWord_.reset();
    return;
  }
  *untouchedWord_ += static_cast<int>(word.size());
  MemoTextARessona.Clear();
  MemoTextARessona.SetText(word);
  ButtonRessonaClick();
  TimerParaulaPerParaula.SetEnabled(true);
}

}  // namespace ressona
