#include "shell/Ressona.h"

#include "common/Maker.h"
#include "shell/BusCalls.h"
#include "shell/Settings.h"
#include "shell/StartRequest.h"
#include "shell/UnitFindAWindow.h"
#include "shell/UnitRessona.h"
#include "shell/Unitabout.h"
#include "extras/Extras.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

namespace {
constexpr int kSplashShorter = 25;
}  // namespace

bool Ressona::Start(const std::vector<std::string>& args,
                    const std::vector<std::string>& givenArgs) {
  Program& p = program_;
  Platform& platform = p.platform;

  const StartRequest request = StoreStartRequest(platform.profile(), platform.startLock(), args,
                                                 givenArgs);
  p.RequestText = request.text;
  p.SwitchSN = request.switchSN;
  p.RequestUnstored = !request.stored;

  // The window of a running copy is how other programs have always found it; the session
  // bus finds one where X11 shows no window of it.
  if (WindowHandle runningCopy = FindRunningCopy(platform.desktop(), kIdentifyingCaption)) {
    return request.stored ? HandOver(runningCopy) : GiveUpHandOver();
  }
  if (platform.busName().CopyRunning()) {
    return request.stored ? HandOverOverBus() : GiveUpHandOver();
  }

  p.FormPrincipal = std::make_unique<TFormPrincipal>(p);
  p.Application.SetMainForm(*p.FormPrincipal);
  p.MakeExtras();

  p.AboutBox = std::make_unique<TAboutBox>(platform, p.Application);
  TAboutBox& splash = *p.AboutBox;
  splash.OKButton.SetVisible(false);
  splash.SetHeight(splash.Height() - kSplashShorter);
  splash.Show();
  splash.Repaint();

  try {
    p.FormEscollirSintetitzador =
        std::make_unique<TFormEscollirSintetitzador>(platform, p.Application, p.Sintetitzadors, p.UPCTV);
  } catch (const std::exception& error) {
    platform.startLock().Release();
    p.Application.ShowException(error);
    AbandonStartUp();
    exitCode_ = 1;
    return false;
  }

  splash.Hide();
  splash.OKButton.SetVisible(true);
  splash.SetHeight(splash.Height() + kSplashShorter);

  p.FormPrincipal->Show();
  p.extras->tray.Update();
  p.FormPrincipal->WarnOfApplicationsOutOfReach();
  if (!p.SwitchSN) p.Application.Minimize();
  p.FormPrincipal->SetCaption(kIdentifyingCaption);
  p.FormPrincipal->ProcessRequest();
  // Once the copy is whole, as its window's caption marks it for a start over X11.
  claimedBusName_ = platform.busName().Claim(BusCallsFor(p));
  return true;
}

bool Ressona::HandOver(WindowHandle runningCopy) {
  Platform& platform = program_.platform;
  if (!program_.SwitchSN) {
    platform.desktop().Restore(runningCopy);
    platform.desktop().SetForeground(runningCopy);
  }
  // The send returns once the running copy has handled the message, and so read the request.
  platform.desktop().SendMessage(runningCopy, Message{WM_USER, 0, 0});
  platform.startLock().Release();
  platform.loop().ProcessMessages();
  exitCode_ = 0;
  return false;
}

Ressona::~Ressona() {
  // The calls it answers reach into the program, which goes now.
  if (claimedBusName_) program_.platform.busName().Release();
}

bool Ressona::HandOverOverBus() {
  Platform& platform = program_.platform;
  // Answered once the running copy has read the request, or given up on after a bound.
  const BusName::HandOver result = platform.busName().AskToReadRequest(!program_.SwitchSN);
  platform.startLock().Release();
  exitCode_ = result == BusName::HandOver::Done ? 0 : 1;
  return false;
}

bool Ressona::GiveUpHandOver() {
  // Asked to read, the running copy would read the request stored before this one. The
  // failed write has said on standard error which file was kept locked.
  program_.platform.startLock().Release();
  exitCode_ = 1;
  return false;
}

void Ressona::AbandonStartUp() {
  // The voice could not be connected: the main window gives back the clipboard chain and the
  // hooks it took, so nothing of this start stays behind, but saves no options.
  Platform& platform = program_.platform;
  TFormPrincipal& main = *program_.FormPrincipal;
  platform.clipboard().ChangeChain(main.Handle(), program_.NextClipboardViewer);
  platform.inputHook().UnHookMouse();
  platform.inputHook().UnHookKeyBoard();
  platform.keyGrab().Take({});
  program_.AboutBox->Hide();
}

void Ressona::Run() { program_.Application.Run(); }

void Ressona::Finish() {
  program_.UPCTV.Allibera();
  program_.Sintetitzadors.SintetitzadorActual.clear();
  program_.Sintetitzadors.VeuActual.clear();
}

int RunRessona(Platform& platform, const std::vector<std::string>& args,
               const std::vector<std::string>& givenArgs) {
  Ressona ressona(platform);
  if (ressona.Start(args, givenArgs)) {
    ressona.Run();
    ressona.Finish();
  }
  return ressona.ExitCode();
}

int HandOverWithoutDesktop(Profile& profile, StartLock& startLock, BusName& busName,
                           const std::vector<std::string>& args,
                           const std::vector<std::string>& givenArgs) {
  if (!busName.CopyRunning()) return kNoCopyWithoutDesktop;
  const StartRequest request = StoreStartRequest(profile, startLock, args, givenArgs);
  // A copy asked to read now would read an older request.
  const bool read = request.stored && busName.AskToReadRequest(!request.switchSN) ==
                                          BusName::HandOver::Done;
  startLock.Release();
  return read ? 0 : 1;
}

}  // namespace ressona
