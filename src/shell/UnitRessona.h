#pragma once
// The main window: the text to read, the read, stop and voice buttons, the reading options,
// and the order in which it takes up and lets go of settings, hooks and the clipboard chain.
#include <cstdint>
#include <optional>
#include <string>

#include "core/MainWindowView.h"
#include "shell/Capture.h"
#include "shell/CaptureWait.h"
#include "shell/ClipboardKeeper.h"
#include "shell/Program.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace ressona {

class TFormPrincipal : public ui::Form, public MainWindowView {
 public:
  // Builds the designed layout, then runs FormCreate.
  explicit TFormPrincipal(Program& program);
  ~TFormPrincipal() override;

  ui::Label& LabelText;
  ui::Memo& MemoTextARessona;
  ui::Button& ButtonRessona;
  ui::Button& ButtonParar;
  ui::Button& ButtonSintetitzador;
  ui::Button& ButtonNoMolestar;
  ui::Button& ButtonAbout;
  ui::Button& ButtonSortir;
  ui::Bevel& Bevel1;
  ui::CheckBox& CheckBoxF7;
  ui::Label& LabelPararLectura;
  ui::CheckBox& CheckBoxF8;
  ui::CheckBox& CheckBoxF9;
  ui::CheckBox& CheckBoxF10;
  ui::CheckBox& CheckBoxLlegeixDirectamentLaCarpeta;
  ui::Bevel& Bevel2;
  ui::CheckBox& CheckBoxLletres;
  ui::CheckBox& CheckBoxEspai;
  ui::CheckBox& CheckBoxPunt;
  ui::CheckBox& CheckBoxLlegeixLoSeleccionatALaixecarElClic;
  ui::Timer TimerStatusSintetitzador;
  ui::Timer TimerParaulaPerParaula;
  ui::MenuItem& MenuLlenguatge;
  ui::MenuItem& MenuCatala;
  ui::MenuItem& MenuCastellano;
  ui::MenuItem& MenuOpcions;
  ui::MenuItem& MenuPreferencies;
  ui::MenuItem& MenuPausa;
  ui::MenuItem& MenuDesaAudio;

  bool StopRequested = false;
  bool CaptureSelection = false;
  bool CaptureWord = false;
  bool CaptureSentence = false;
  bool CaptureWordByWord = false;

  void FormCreate();
  void FormClose();
  void ButtonRessonaClick();
  void ButtonPararClick();
  void TimerStatusSintetitzadorTimer();
  void ButtonSintetitzadorClick();
  void ButtonNoMolestarClick();
  void ButtonAboutClick();
  void ButtonSortirClick();
  void MenuCatalaClick();
  void MenuCastellanoClick();
  void TimerParaulaPerParaulaTimer();
  // Applies the latest request stored in vezurevedadazu.ini and presses the read button.
  void ProcessRequest();
  // Says once, at start-up, when the desktop has applications the program cannot read from.
  void WarnOfApplicationsOutOfReach();

  // What the features beyond the original program see of the window.
  std::string MemoText() const override;
  void SetMemoHighlight(std::size_t offset, std::size_t length) override;
  void ClearMemoHighlight() override;
  void RunGuarded(const std::function<void()>& work) override { Guard(work); }
  void HoldKeys() override;
  void ResumeKeys() override;

 private:
  void BuildLayout();
  // The window's own entries in the action table: the hot keys' (with their boxes) and the
  // buttons'.
  void FillInActions();
  void ReadOptions();
  void SaveOptions();
  void SetLanguage(bool castellano);
  // The captions in the interface language, the hot keys named by their keys.
  void ApplyCaptions();
  // Empties the memo, pastes the clipboard's text into it and reads it.
  void ReadClipboard();
  // Shows the window again from the task bar or the tray.
  void ShowFromTray();
  std::intptr_t WndProc(const Message& message);
  void WMDrawClipboard();
  void WMChangeCBChain(const Message& message);
  // The hook library's message: a key code or WM_LBUTTONUP.
  void WMHook(std::uintptr_t code);
  // Whether what the key or the button release (code) would set in motion stays unheard and
  // untyped: the keyboard is private, or the focused object is a password field.
  bool KeptPrivate(std::uintptr_t code);
  // The echo of a key typed and the captures at the space bar and the full stop, whether the
  // hook reported the key or the focused text the character it typed.
  void ActOnTyping(std::uintptr_t code);
  // On Wayland: the focused text tells each character typed into it and each selection that
  // settles there, in place of the hook's keys and button release.
  void ListenToFocusedText();
  // Whether the focused text, not the hook, tells what is typed now: on Wayland, while the
  // focused object offers its text.
  bool TypingComesFromFocusedText();
  void TypedInFocusedText(char character);
  // The "read at the button's release" option on Wayland.
  void ReadSettledSelection();
  // A hot key pressed, or its action asked for over the session bus: its entry in the action
  // table runs, as the keyboard's privacy allows.
  void ActOnHotKey(HotKeyAction action);
  // The action of a hot key the user pressed; those of F7 to F10 only while their box is on.
  void RunHotKey(HotKeyAction action);
  void SwitchNumLockOff();
  void Echo(std::uintptr_t code);
  // The hot keys whose actions are on (those of F7 to F10 gated by their boxes) are taken
  // from the focused application.
  void TakeHotKeys();
  // The copy sequence of a capture, the clipboard's text remembered first when it is kept.
  void CopyForCapture();
  void TakeClipboardChange();
  // Empties the memo and pastes the clipboard's text into it.
  void PasteClipboard();
  void ReadCapturedSelection();
  void ReadCapturedWord();
  void ReadCapturedNextWord();
  void ReadCapturedSentence();
  // No copy came for the pending captures within the limit: they are given up.
  void DropPendingCaptures();
  // Whether the captures read the focused text: with the preference on, and always on Wayland.
  bool ReadsFocusedText() const;
  // Where the captures read the focused text, makes the capture through the accessibility bus
  // and reads it; false when the focused object offers no text, and the keys and the
  // clipboard make it. On Wayland, where no key reaches a native application, never false:
  // what the bus does not give is not read.
  bool ReadUntouched(Capture capture);
  // Word by word through the accessibility bus, where the captures read the focused text:
  // from the caret, each word found in the focused text by the program itself. False when
  // the focused object offers no text, on X11 only.
  bool StartUntouchedWordByWord();
  // Reads the next word from untouchedWord_ on; at the end of the text the reading ends.
  void ReadUntouchedNextWord();

  Program& program_;
  // A Wayland session: only X11 applications report their keys to the hook and take the keys
  // the program types, so the focused text is read and listened to instead. Set at creation.
  bool waylandSession_ = false;
  // Where the next word of a word-by-word reading through the bus starts; none while no such
  // reading goes on.
  std::optional<int> untouchedWord_;
  ClipboardKeeper keptClipboard_;
  CaptureWait captureWait_{program_.platform.loop(),
                           [this] { Guard([this] { DropPendingCaptures(); }); }};
};

}  // namespace ressona
