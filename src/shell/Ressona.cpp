#include "shell/Ressona.h"

#include "shell/GivenRequest.h"
#include "common/Maker.h"
#include "shell/Settings.h"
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

  p.RequestText.clear();
  for (const std::string& arg : args) p.RequestText += arg + ' ';
  std::string given;
  for (const std::string& arg : givenArgs) given += arg + ' ';
  std::size_t sn = p.RequestText.find("/SN:");
  if (sn != std::string::npos) {
    p.SwitchSN = true;
    p.RequestText.erase(sn, 4);
    // Characters that Windows-1252 lacks become '?', never part of "/SN:": the first one in
    // the given bytes is the same switch.
    std::size_t givenSn = given.find("/SN:");
    if (givenSn != std::string::npos) given.erase(givenSn, 4);
  }
  // Held until the request has been read back, by a running copy or by this start itself,
  // so that no other start overwrites it before. When another start keeps it too long, this
  // one goes on all the same: a request may then be lost, as it would be without the lock.
  platform.startLock().Take();
  // A write gives up, saying so, when another writer keeps the shared file locked too long.
  const bool stored = platform.profile().WriteString(settings::kSharedFile,
                                                     settings::kSectionRequest,
                                                     settings::kKeyRequest, p.RequestText);
  p.RequestUnstored = !stored;
  if (stored && !givenArgs.empty() && LostInConversion(p.RequestText, given))
    StoreGivenRequest(platform.profile(), given);

  if (WindowHandle runningCopy = FindRunningCopy(platform.desktop(), kIdentifyingCaption)) {
    return stored ? HandOver(runningCopy) : GiveUpHandOver();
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

}  // namespace ressona
