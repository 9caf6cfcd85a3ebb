// The main window's handler of the hook library's message: hot keys, the reading at the
// mouse-button release, the typing echo and the captures at the space bar and the full stop.
#include <utility>
#include <vector>

#include "common/VirtualKeys.h"
#include "shell/UnitRessona.h"
#include "triggers/KeySequences.h"

namespace ressona {

namespace {

constexpr std::uint32_t kVirtualKeyToScanCode = 0;
constexpr char kEnye = '\xF1';  // "ñ" in Windows-1252
constexpr const char* kSpaceWord = "espai";

bool IsLetterOrDigit(std::uintptr_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

}  // namespace

void TFormPrincipal::WMHook(std::uintptr_t code) {
  SwitchNumLockOff();
  Input& input = program_.platform.input();
  switch (code) {
    case VK_F7:
      if (CheckBoxF7.Checked()) {
        keys::Send(input, keys::SelectDocument);
        CaptureSelection = true;
        keys::Send(input, keys::Copy);
      }
      return;
    case VK_F8:
      if (CheckBoxF8.Checked()) {
        CaptureSelection = true;
        keys::Send(input, keys::Copy);
      }
      return;
    case VK_F9:
      if (CheckBoxF9.Checked()) {
        PasteClipboard();
        ButtonRessonaClick();
      }
      return;
    case VK_F10:
      if (CheckBoxF10.Checked()) {
        CaptureWordByWord = true;
        StopRequested = false;
        keys::Send(input, keys::SelectNextWord);
        keys::Send(input, keys::Copy);
      }
      return;
    case VK_F11:
      ButtonPararClick();
      return;
    case WM_LBUTTONUP:
      if (CheckBoxLlegeixLoSeleccionatALaixecarElClic.Checked()) {
        CaptureSelection = true;
        keys::Send(input, keys::Copy);
      }
      return;
    default:
      break;
  }
  Echo(code);
  if (code == VK_SPACE && CheckBoxEspai.Checked()) {
    keys::Send(input, keys::SelectPreviousWord);
    CaptureWord = true;
    keys::Send(input, keys::Copy);
  }
  if (code == VK_OEM_PERIOD && CheckBoxPunt.Checked()) {
    keys::Send(input, keys::SelectToStart);
    CaptureSentence = true;
    keys::Send(input, keys::Copy);
  }
}

// The selections the program makes hold Shift with the navigation keys, which a NumLock left
// on would turn into the keypad's; so NumLock goes off at every message, whatever its code.
void TFormPrincipal::SwitchNumLockOff() {
  Input& input = program_.platform.input();
  if (input.GetKeyState(VK_NUMLOCK) == 0) return;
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
  std::vector<std::uint8_t> taken;
  const std::pair<ui::CheckBox*, std::uint8_t> gated[] = {
      {&CheckBoxF7, VK_F7}, {&CheckBoxF8, VK_F8}, {&CheckBoxF9, VK_F9}, {&CheckBoxF10, VK_F10}};
  for (const auto& [box, key] : gated)
    if (box->Checked()) taken.push_back(key);
  taken.push_back(VK_F11);
  program_.platform.keyGrab().Take(taken);
}

}  // namespace ressona
