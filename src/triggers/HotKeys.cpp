// The main window's handler of the hook library's message: hot keys, the reading at the
// mouse-button release, the typing echo and the captures at the space bar and the full stop.
// The hook library reports a key code alone; the modifiers of a hot key are those held when
// its message is handled.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/VirtualKeys.h"
#include "shell/UnitRessona.h"
#include "triggers/KeySequences.h"
#include "triggers/Terminals.h"
#include "triggers/WaitPumping.h"

namespace ressona {

namespace {

constexpr std::uint32_t kVirtualKeyToScanCode = 0;
constexpr char kEnye = '\xF1';  // "ñ" in Windows-1252
constexpr const char* kSpaceWord = "espai";
// How long a capture waits for its hot key's modifiers to be let go.
constexpr std::uint32_t kModifierReleaseWait = 1000;
// A terminal claims PRIMARY when it handles the button's release itself, which may come
// after the hook library's message; a PRIMARY read before that gets the previous owner's text.
constexpr std::uint32_t kTerminalSelectionSettle = 150;

bool IsLetterOrDigit(std::uintptr_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

bool Held(Input& input, int vk) { return (input.GetKeyState(vk) & 0x8000) != 0; }

std::uint8_t HeldModifiers(Input& input) {
  std::uint8_t modifiers = 0;
  if (Held(input, VK_SHIFT)) modifiers |= MOD_SHIFT;
  if (Held(input, VK_CONTROL)) modifiers |= MOD_CONTROL;
  if (Held(input, VK_MENU)) modifiers |= MOD_ALT;
  return modifiers;
}

// The action whose hot key the code is. Combinations come first, matched on exactly the
// modifiers held, which are read only when one has this key; then the keys without
// modifiers, whatever is held. In each, the actions' order, so the pause key comes before
// the stop key.
std::optional<HotKeyAction> MatchHotKey(const Preferences& preferences, std::uintptr_t code,
                                        Input& input) {
  constexpr HotKeyAction kOrder[] = {HotKeyAction::ReadDocument, HotKeyAction::ReadSelection,
                                     HotKeyAction::ReadClipboard, HotKeyAction::WordByWord,
                                     HotKeyAction::PauseResume, HotKeyAction::Stop};
  std::optional<std::uint8_t> held;
  for (HotKeyAction action : kOrder) {
    const HotKey& hotKey = preferences.Key(action);
    if (hotKey.key != code || hotKey.modifiers == 0) continue;
    if (!held) held = HeldModifiers(input);
    if (*held == hotKey.modifiers) return action;
  }
  for (HotKeyAction action : kOrder) {
    const HotKey& hotKey = preferences.Key(action);
    if (hotKey.key == code && hotKey.key != 0 && hotKey.modifiers == 0) return action;
  }
  return std::nullopt;
}

// Keys injected while the user still holds a hot key's modifiers reach the application with
// those modifiers added (Ctrl+Alt+Insert copies nothing), so a capture started by a
// combination first waits, dispatching messages, until they are let go.
void AwaitModifiersReleased(Program& program, std::uint8_t modifiers) {
  if (modifiers == 0) return;
  Input& input = program.platform.input();
  Clock& clock = program.platform.clock();
  const std::uint32_t start = clock.GetTickCount();
  while ((HeldModifiers(input) & modifiers) != 0 &&
         static_cast<std::uint32_t>(clock.GetTickCount() - start) < kModifierReleaseWait) {
    WaitPumping(program.platform.loop(), clock, 10);
  }
}

// In a terminal the selection is read from PRIMARY, where the terminal keeps it, instead
// of being copied with keys. An empty PRIMARY leaves the memo as it was.
void ReadTerminalSelection(TFormPrincipal& form, Clipboard& clipboard) {
  const std::string text = clipboard.GetPrimaryText();
  if (text.empty()) return;
  form.MemoTextARessona.Clear();
  form.MemoTextARessona.SetText(text);
  form.ButtonRessonaClick();
}

// Whether a hook message that is no hot key may speak, read or type anything, NumLock's switching off aside:
// the question of privacy costs a round trip to the X server, so the many keys that set
// nothing in motion are spared it. Errs on the side of yes.
bool MayAct(TFormPrincipal& form, std::uintptr_t code) {
  if (code == WM_LBUTTONUP) return form.CheckBoxLlegeixLoSeleccionatALaixecarElClic.Checked();
  return form.CheckBoxLletres.Checked() ||
         (code == VK_SPACE && form.CheckBoxEspai.Checked()) ||
         (code == VK_OEM_PERIOD && form.CheckBoxPunt.Checked());
}

}  // namespace

void TFormPrincipal::WMHook(std::uintptr_t code) {
  Input& input = program_.platform.input();
  const std::optional<HotKeyAction> action =
      code == WM_LBUTTONUP ? std::nullopt : MatchHotKey(program_.preferences, code, input);
  // A hot key's own rules, privacy included, are ActOnHotKey's.
  if (action) {
    ActOnHotKey(*action);
    return;
  }
  // On Wayland an object that offers its text tells what is typed and selected in it; the
  // hook, which sees an XWayland application's keys and button as well, would act a second time.
  if (TypingComesFromFocusedText()) return;
  if (KeptPrivate(code)) return;
  SwitchNumLockOff();
  if (code == WM_LBUTTONUP) {
    if (CheckBoxLlegeixLoSeleccionatALaixecarElClic.Checked()) {
      if (ForegroundIsTerminal(program_.platform)) {
        WaitPumping(program_.platform.loop(), program_.platform.clock(), kTerminalSelectionSettle);
        ReadTerminalSelection(*this, program_.platform.clipboard());
        return;
      }
      if (ReadUntouched(Capture::Selection)) return;
      CaptureSelection = true;
      CopyForCapture();
    }
    return;
  }
  ActOnTyping(code);
}

bool TFormPrincipal::KeptPrivate(std::uintptr_t code) {
  // What is typed into a screen locker or another client's password prompt is no one's to
  // hear, and nothing is typed into it.
  if (MayAct(*this, code) && program_.platform.input().KeyboardPrivate()) return true;
  // Nor is what is typed into a password field, where the accessibility bus tells of one: no
  // echo, and no capture of the word or sentence typed there.
  return code != WM_LBUTTONUP &&
         program_.platform.focusedText().FocusedRole() == FocusedText::Role::PasswordText;
}

void TFormPrincipal::ActOnTyping(std::uintptr_t code) {
  Input& input = program_.platform.input();
  Echo(code);
  // Captures that would type their keys on a terminal's command line are not made there.
  const bool capture = (code == VK_SPACE && CheckBoxEspai.Checked()) ||
                       (code == VK_OEM_PERIOD && CheckBoxPunt.Checked());
  if (capture && ForegroundIsTerminal(program_.platform)) return;
  if (code == VK_SPACE && CheckBoxEspai.Checked() && !ReadUntouched(Capture::PreviousWord)) {
    keys::Send(input, keys::SelectPreviousWord);
    CaptureWord = true;
    CopyForCapture();
  }
  if (code == VK_OEM_PERIOD && CheckBoxPunt.Checked() && !ReadUntouched(Capture::Sentence)) {
    keys::Send(input, keys::SelectToStart);
    CaptureSentence = true;
    CopyForCapture();
  }
}

// A hot key never reaches the echo, whatever its box says, as F7 to F11 never did. While the
// keyboard is private (a screen locker, another client's password prompt, the screen saver)
// nothing is read or typed; only stopping the speech still works there.
void TFormPrincipal::ActOnHotKey(HotKeyAction action) {
  if (program_.platform.input().KeyboardPrivate()) {
    if (action == HotKeyAction::Stop) ButtonPararClick();
    return;
  }
  SwitchNumLockOff();
  program_.Actions.Run(ActionOf(action));
}

void TFormPrincipal::RunHotKey(HotKeyAction action) {
  Input& input = program_.platform.input();
  const std::uint8_t modifiers = program_.preferences.Key(action).modifiers;
  switch (action) {
    case HotKeyAction::ReadDocument:
      if (!CheckBoxF7.Checked() || ForegroundIsTerminal(program_.platform)) return;
      if (ReadUntouched(Capture::Document)) return;
      AwaitModifiersReleased(program_, modifiers);
      keys::Send(input, keys::SelectDocument);
      CaptureSelection = true;
      CopyForCapture();
      return;
    case HotKeyAction::ReadSelection:
      if (!CheckBoxF8.Checked()) return;
      if (ForegroundIsTerminal(program_.platform)) {
        ReadTerminalSelection(*this, program_.platform.clipboard());
        return;
      }
      if (ReadUntouched(Capture::Selection)) return;
      AwaitModifiersReleased(program_, modifiers);
      CaptureSelection = true;
      CopyForCapture();
      return;
    case HotKeyAction::ReadClipboard:
      if (!CheckBoxF9.Checked()) return;
      PasteClipboard();
      ButtonRessonaClick();
      return;
    case HotKeyAction::WordByWord:
      if (!CheckBoxF10.Checked() || ForegroundIsTerminal(program_.platform)) return;
      if (StartUntouchedWordByWord()) return;
      untouchedWord_.reset();
      AwaitModifiersReleased(program_, modifiers);
      CaptureWordByWord = true;
      StopRequested = false;
      keys::Send(input, keys::SelectNextWord);
      CopyForCapture();
      return;
    case HotKeyAction::Stop:
      ButtonPararClick();
      return;
    case HotKeyAction::PauseResume:  // a feature's own entry in the table
    case HotKeyAction::Count:
      return;
  }
}

void TFormPrincipal::FillInActions() {
  ActionTable& actions = program_.Actions;
  for (HotKeyAction key : {HotKeyAction::ReadDocument, HotKeyAction::ReadSelection,
                           HotKeyAction::ReadClipboard, HotKeyAction::WordByWord,
                           HotKeyAction::Stop})
    actions.Set(ActionOf(key), [this, key] { RunHotKey(key); });
  actions.Set(Action::ReadCopiedText, [this] { ReadClipboard(); });
  actions.Set(Action::ReadAgain, [this] { ButtonRessonaClick(); });
  actions.Set(Action::ShowWindow, [this] { ShowFromTray(); });
  actions.Set(Action::Quit, [this] { ButtonSortirClick(); });
}

void TFormPrincipal::CopyForCapture() {
  if (program_.preferences.keepClipboard) keptClipboard_.Remember(program_.platform.clipboard());
  captureWait_.Start();
  keys::Send(program_.platform.input(), keys::Copy);
}

// The selections the program makes hold Shift with the navigation keys, which a NumLock left
// on would turn into the keypad's; so NumLock goes off at every message, whatever its code.
// On Wayland the program types no key, and leaves NumLock as the user set it.
void TFormPrincipal::SwitchNumLockOff() {
  Input& input = program_.platform.input();
  if (waylandSession_ || input.GetKeyState(VK_NUMLOCK) == 0 || input.KeyboardPrivate()) return;
  auto scan = static_cast<std::uint8_t>(input.MapVirtualKey(VK_NUMLOCK, kVirtualKeyToScanCode));
  input.KeyEvent(VK_NUMLOCK, scan, 0);
  input.KeyEvent(VK_NUMLOCK, scan, KEYEVENTF_KEYUP);
}

void TFormPrincipal::Echo(std::uintptr_t code) {
  if (!CheckBoxLletres.Checked()) return;
  if (IsLetterOrDigit(code)) {
    MemoTextARessona.SetText(std::string(1, static_cast<char>(code)));
  } else if (code == VK_OEM_3) {
    MemoTextARessona.SetText(std::string(1, kEnye));
  } else if (code == VK_SPACE && !CheckBoxEspai.Checked()) {
    MemoTextARessona.SetText(kSpaceWord);
  } else {
    return;
  }
  ButtonRessonaClick();
}

void TFormPrincipal::TakeHotKeys() {
  const Preferences& preferences = program_.preferences;
  const std::pair<ui::CheckBox*, HotKeyAction> gated[] = {
      {&CheckBoxF7, HotKeyAction::ReadDocument},
      {&CheckBoxF8, HotKeyAction::ReadSelection},
      {&CheckBoxF9, HotKeyAction::ReadClipboard},
      {&CheckBoxF10, HotKeyAction::WordByWord}};
  std::vector<KeyCombination> wanted;
  for (const auto& [box, action] : gated)
    if (box->Checked()) wanted.push_back(preferences.Key(action));
  wanted.push_back(preferences.Key(HotKeyAction::Stop));
  wanted.push_back(preferences.Key(HotKeyAction::PauseResume));
  // A combination of a key taken under any modifiers is taken already.
  std::vector<KeyCombination> taken;
  for (const KeyCombination& combination : wanted) {
    const bool covered = std::any_of(wanted.begin(), wanted.end(), [&](const KeyCombination& k) {
      return k.key == combination.key && k.modifiers == 0 && combination.modifiers != 0;
    });
    const bool repeated = std::find(taken.begin(), taken.end(), combination) != taken.end();
    if (combination.key != 0 && !covered && !repeated) taken.push_back(combination);
  }
  program_.platform.keyGrab().TakeCombinations(taken);
  // The captions name the keys that act.
  ApplyCaptions();
}

}  // namespace ressona
