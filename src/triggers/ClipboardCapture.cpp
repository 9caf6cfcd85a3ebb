// What a clipboard change is read as: the answer to a pending capture, or an ordinary copy,
// or the user's own text put back after a capture.
#include "shell/UnitFindAWindow.h"
#include "shell/UnitRessona.h"
#include "triggers/CaptureText.h"
#include "triggers/KeySequences.h"

namespace ressona {

namespace {

constexpr const char* kWordProcessorCaption = "Microsoft Word";

}  // namespace

void TFormPrincipal::TakeClipboardChange() {
  Clipboard& clipboard = program_.platform.clipboard();
  // The user's text coming back after a capture is neither a copy nor a capture's answer.
  if (keptClipboard_.IsOwnChange(clipboard)) return;
  const bool capture = CaptureSelection || CaptureWord || CaptureWordByWord || CaptureSentence;
  // One change serves one mark, the first set in this order; the others wait for the next.
  if (CaptureSelection) {
    CaptureSelection = false;
    ReadCapturedSelection();
  } else if (CaptureWord) {
    CaptureWord = false;
    ReadCapturedWord();
  } else if (CaptureWordByWord) {
    CaptureWordByWord = false;
    ReadCapturedNextWord();
  } else if (CaptureSentence) {
    CaptureSentence = false;
    ReadCapturedSentence();
  } else if (CheckBoxLlegeixDirectamentLaCarpeta.Checked()) {
    PasteClipboard();
    ButtonRessonaClick();
  }
  if (!CaptureSelection && !CaptureWord && !CaptureWordByWord && !CaptureSentence)
    captureWait_.Stop();
  // Remembered only while the clipboard is kept, so there is nothing to put back otherwise.
  if (capture) keptClipboard_.PutBack(clipboard);
}

void TFormPrincipal::DropPendingCaptures() {
  CaptureSelection = CaptureWord = CaptureWordByWord = CaptureSentence = false;
  keptClipboard_.Forget();
}

void TFormPrincipal::PasteClipboard() {
  MemoTextARessona.Clear();
  MemoTextARessona.SetText(program_.platform.clipboard().GetText());
}

void TFormPrincipal::ReadCapturedSelection() {
  PasteClipboard();
  ButtonRessonaClick();
  keys::Send(program_.platform.input(), keys::CtrlEnd);
}

void TFormPrincipal::ReadCapturedWord() {
  PasteClipboard();
  std::string word = RemoveSpaces(RemoveLineBreaks(MemoTextARessona.Text()));
  // Back to where the user was typing, nothing selected. Ctrl+Shift+Right, the counterpart of
  // the selection that made the capture, does so only where Ctrl+Right stops at word starts:
  // a GTK editor leaves the blank selected, and the next key typed replaces it.
  keys::Send(program_.platform.input(),
             keys::ShrinkSelectionToAnchor(CaretSteps(MemoTextARessona.Text())));
  // A word that ends a sentence is left to the sentence capture.
  if (word.empty() || word.back() != '.') ButtonRessonaClick();
}

void TFormPrincipal::ReadCapturedNextWord() {
  PasteClipboard();
  if (MemoTextARessona.Text().empty()) return;
  ButtonRessonaClick();
  TimerParaulaPerParaula.SetEnabled(true);
}

void TFormPrincipal::ReadCapturedSentence() {
  PasteClipboard();
  MemoTextARessona.SetText(LastSentence(RemoveLineBreaks(MemoTextARessona.Text())));
  ButtonRessonaClick();
  Desktop& desktop = program_.platform.desktop();
  bool wordProcessor = FindAWindow(desktop, kWordProcessorCaption) == desktop.ForegroundWindow();
  keys::Send(program_.platform.input(), wordProcessor ? keys::Right : keys::CtrlEnd);
}

}  // namespace ressona
