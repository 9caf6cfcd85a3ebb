#include "shell/UnitRessona.h"

#include "shell/Settings.h"
#include "shell/Unitabout.h"
#include "speech/UnitSintetitzadorsTramuc.h"

namespace ressona {

namespace {
using ui::Rect;
}  // namespace

TFormPrincipal::TFormPrincipal(Program& program)
    : ui::Form(program.platform.forms(), program.platform.loop(), "FormPrincipal"),
      LabelText(Add<ui::Label>(nullptr, "LabelText", Rect{16, 8, 57, 13})),
      MemoTextARessona(Add<ui::Memo>(nullptr, "MemoTextARessona", Rect{16, 24, 297, 153})),
      ButtonRessona(Add<ui::Button>(nullptr, "ButtonRessona", Rect{16, 192, 75, 25})),
      ButtonParar(Add<ui::Button>(nullptr, "ButtonParar", Rect{128, 192, 75, 25})),
      ButtonSintetitzador(Add<ui::Button>(nullptr, "ButtonSintetitzador", Rect{240, 192, 75, 25})),
      ButtonNoMolestar(Add<ui::Button>(nullptr, "ButtonNoMolestar", Rect{16, 224, 75, 25})),
      ButtonAbout(Add<ui::Button>(nullptr, "ButtonAbout", Rect{128, 224, 75, 25})),
      ButtonSortir(Add<ui::Button>(nullptr, "ButtonSortir", Rect{240, 224, 75, 25})),
      Bevel1(Add<ui::Bevel>(nullptr, "Bevel1", Rect{16, 264, 297, 129}, ui::Bevel::Style::Lowered)),
      CheckBoxF7(Add<ui::CheckBox>(nullptr, "CheckBoxF7", Rect{24, 272, 97, 17})),
      LabelPararLectura(Add<ui::Label>(nullptr, "LabelPararLectura", Rect{208, 274, 91, 13})),
      CheckBoxF8(Add<ui::CheckBox>(nullptr, "CheckBoxF8", Rect{24, 296, 137, 17})),
      CheckBoxF9(Add<ui::CheckBox>(nullptr, "CheckBoxF9", Rect{24, 320, 145, 17})),
      CheckBoxF10(Add<ui::CheckBox>(nullptr, "CheckBoxF10", Rect{24, 344, 193, 17})),
      CheckBoxLlegeixDirectamentLaCarpeta(Add<ui::CheckBox>(
          nullptr, "CheckBoxLlegeixDirectamentLaCarpeta", Rect{24, 368, 284, 17})),
      Bevel2(Add<ui::Bevel>(nullptr, "Bevel2", Rect{16, 408, 297, 105}, ui::Bevel::Style::Lowered)),
      CheckBoxLletres(Add<ui::CheckBox>(nullptr, "CheckBoxLletres", Rect{24, 416, 209, 17})),
      CheckBoxEspai(Add<ui::CheckBox>(nullptr, "CheckBoxEspai", Rect{24, 440, 209, 17})),
      CheckBoxPunt(Add<ui::CheckBox>(nullptr, "CheckBoxPunt", Rect{24, 464, 225, 17})),
      CheckBoxLlegeixLoSeleccionatALaixecarElClic(Add<ui::CheckBox>(
          nullptr, "CheckBoxLlegeixLoSeleccionatALaixecarElClic", Rect{24, 488, 257, 17})),
      TimerStatusSintetitzador(program.platform.loop(), 100, false),
      TimerParaulaPerParaula(program.platform.loop(), 200, false),
      MenuLlenguatge(AddMenu("MenuLlenguatge", "&Llenguatge")),
      MenuCatala(MenuLlenguatge.Add("MenuCatala", "Catal\xE0")),
      MenuCastellano(MenuLlenguatge.Add("MenuCastellano", "Castellano")),
      MenuOpcions(AddMenu("MenuOpcions", "&Opcions")),
      MenuPreferencies(MenuOpcions.Add("MenuPreferencies", "&Prefer\xE8ncies...")),
      MenuPausa(MenuOpcions.Add("MenuPausa", "Pa&usa o continua")),
      MenuDesaAudio(MenuOpcions.Add("MenuDesaAudio", "&Desa com a \xE0udio...")),
      program_(program) {
  BuildLayout();
  program.Application.Adopt(*this);
  OnMessage = [this](const Message& message) { return WndProc(message); };
  OnClose = [this] { FormClose(); };
  FillInActions();
  FormCreate();
}

TFormPrincipal::~TFormPrincipal() {
  // The listener reaches into this window.
  if (waylandSession_) program_.platform.focusedText().Listen({});
}

void TFormPrincipal::BuildLayout() {
  SetCaption("Ressona - Projecte Tramuc 2006 ");
  SetClientSize(328, 524);
  MemoTextARessona.SetTabOrder(3);
  ButtonRessona.SetTabOrder(0);
  ButtonParar.SetTabOrder(2);
  ButtonParar.SetEnabled(false);
  ButtonSintetitzador.SetTabOrder(1);
  ButtonNoMolestar.SetTabOrder(5);
  ButtonAbout.SetTabOrder(4);
  ButtonSortir.SetTabOrder(6);
  CheckBoxF7.SetTabOrder(14);
  CheckBoxF8.SetTabOrder(7);
  CheckBoxF9.SetTabOrder(8);
  CheckBoxF10.SetTabOrder(15);
  CheckBoxLlegeixDirectamentLaCarpeta.SetTabOrder(9);
  CheckBoxLletres.SetTabOrder(11);
  CheckBoxEspai.SetTabOrder(12);
  CheckBoxPunt.SetTabOrder(13);
  CheckBoxLlegeixLoSeleccionatALaixecarElClic.SetTabOrder(10);
  for (ui::CheckBox* box : {&CheckBoxF7, &CheckBoxF8, &CheckBoxF9, &CheckBoxF10})
    box->SetChecked(true);
  MenuCatala.SetChecked(true);

  ButtonRessona.OnClick = [this] { ButtonRessonaClick(); };
  ButtonParar.OnClick = [this] { ButtonPararClick(); };
  ButtonSintetitzador.OnClick = [this] { ButtonSintetitzadorClick(); };
  ButtonNoMolestar.OnClick = [this] { ButtonNoMolestarClick(); };
  ButtonAbout.OnClick = [this] { ButtonAboutClick(); };
  ButtonSortir.OnClick = [this] { ButtonSortirClick(); };
  MenuCatala.OnClick = [this] { MenuCatalaClick(); };
  MenuCastellano.OnClick = [this] { MenuCastellanoClick(); };
  MenuPreferencies.OnClick = [this] { program_.Actions.Run(Action::ShowPreferences); };
  MenuPausa.OnClick = [this] { program_.Actions.Run(Action::PauseResume); };
  MenuDesaAudio.OnClick = [this] { program_.Actions.Run(Action::SaveAsAudio); };
  TimerStatusSintetitzador.OnTimer = [this] { Guard([this] { TimerStatusSintetitzadorTimer(); }); };
  TimerParaulaPerParaula.OnTimer = [this] { Guard([this] { TimerParaulaPerParaulaTimer(); }); };
  for (ui::CheckBox* box : {&CheckBoxF7, &CheckBoxF8, &CheckBoxF9, &CheckBoxF10})
    box->OnClick = [this] { TakeHotKeys(); };
  ApplyCaptions();
}

void TFormPrincipal::FormCreate() {
  Profile& profile = program_.platform.profile();
  std::string llengua = profile.GetString(settings::kOwnFile, settings::kSectionOptions,
                                          settings::kKeyLanguage, settings::kCatala,
                                          settings::kOwnValueSize);
  if (llengua == settings::kCastella) MenuCastellanoClick();
  ReadOptions();
  program_.preferences = ReadPreferences(profile);
  program_.CurrentSpeed = 100;
  CaptureSelection = CaptureWord = CaptureSentence = CaptureWordByWord = false;
  program_.WordPause = 5;
  waylandSession_ = program_.platform.desktop().SomeApplicationsOutOfReach();
  if (waylandSession_) ListenToFocusedText();
  // The hook library finds the window through this value, so it comes before the hooks.
  profile.WriteString(settings::kOwnFile, settings::kSectionOptions, settings::kKeyWindowHandle,
                      std::to_string(Handle()));
  InputHook& hook = program_.platform.inputHook();
  hook.SetHookKeyBoard();
  hook.SetHookMouse();
  TakeHotKeys();
  program_.NextClipboardViewer = program_.platform.clipboard().SetViewer(Handle());
}

void TFormPrincipal::FormClose() {
  // The copy is ending: a start from now on is a first start, not a hand-over.
  program_.platform.busName().Release();
  program_.platform.clipboard().ChangeChain(Handle(), program_.NextClipboardViewer);
  InputHook& hook = program_.platform.inputHook();
  hook.UnHookMouse();
  hook.UnHookKeyBoard();
  program_.platform.keyGrab().Take({});
  SaveOptions();
}

void TFormPrincipal::ButtonRessonaClick() {
  SintetitzadorsTramuc& engines = program_.Sintetitzadors;
  // A new reading cuts the one in progress short instead of queueing behind it. Not the
  // stop button: a word-by-word reading goes on.
  if (program_.preferences.interrupt) engines.ParaSintetitzador();
  engines.ParlaText(MemoTextARessona.Text());
  ButtonParar.SetEnabled(true);
  if (engines.SintetitzadorActual != tipus::SAPI4) {
    ButtonRessona.SetEnabled(false);
    TimerStatusSintetitzador.SetEnabled(true);
  }
}

void TFormPrincipal::ButtonPararClick() {
  program_.Sintetitzadors.ParaSintetitzador();
  ButtonRessona.SetEnabled(true);
  ButtonParar.SetEnabled(false);
  TimerStatusSintetitzador.SetEnabled(false);
  StopRequested = true;
}

void TFormPrincipal::TimerStatusSintetitzadorTimer() {
  // Paused speech has not ended, whatever the engine says of it.
  if (program_.Reading.Paused() || program_.Sintetitzadors.StatusSintetitzador() != 0) return;
  ButtonRessona.SetEnabled(true);
  ButtonParar.SetEnabled(false);
  TimerStatusSintetitzador.SetEnabled(false);
}

void TFormPrincipal::ButtonSintetitzadorClick() {
  program_.Sintetitzadors.MostraEscollirSintetitzador();
}

void TFormPrincipal::ButtonNoMolestarClick() { program_.Application.Minimize(); }

void TFormPrincipal::ButtonAboutClick() {
  if (program_.AboutBox) program_.AboutBox->ShowModal();
}

void TFormPrincipal::ButtonSortirClick() { Close(); }

void TFormPrincipal::ReadClipboard() {
  PasteClipboard();
  ButtonRessonaClick();
}

void TFormPrincipal::ShowFromTray() {
  Desktop& desktop = program_.platform.desktop();
  desktop.Restore(Handle());
  desktop.SetForeground(Handle());
}

std::string TFormPrincipal::MemoText() const { return MemoTextARessona.Text(); }

void TFormPrincipal::SetMemoHighlight(std::size_t offset, std::size_t length) {
  MemoTextARessona.SetHighlight(offset, length);
}

void TFormPrincipal::ClearMemoHighlight() { MemoTextARessona.ClearHighlight(); }

void TFormPrincipal::HoldKeys() {
  InputHook& hook = program_.platform.inputHook();
  hook.UnHookMouse();
  hook.UnHookKeyBoard();
  program_.platform.keyGrab().Take({});
}

void TFormPrincipal::ResumeKeys() {
  InputHook& hook = program_.platform.inputHook();
  hook.SetHookKeyBoard();
  hook.SetHookMouse();
  TakeHotKeys();
}

std::intptr_t TFormPrincipal::WndProc(const Message& message) {
  switch (message.msg) {
    case WM_USER:
      ProcessRequest();
      break;
    case WM_DRAWCLIPBOARD:
      WMDrawClipboard();
      break;
    case WM_CHANGECBCHAIN:
      WMChangeCBChain(message);
      break;
    case WM_HOOK:
      WMHook(message.wParam);
      break;
    case WM_BUSACTION:
      if (message.wParam < static_cast<std::uintptr_t>(HotKeyAction::Count))
        ActOnHotKey(static_cast<HotKeyAction>(message.wParam));
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace ressona
