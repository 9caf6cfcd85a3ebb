#include "LinuxPlatform.h"

#include <cstdio>
#include <cstdlib>

#include "speech/Sapi4Modes.h"
#include "x11/X11MessageFilter.h"

namespace ressona::linux_ground {

namespace {

QtMessageHandler qtHandlerBefore = nullptr;

// UI thread, while the application is made. Qt's X11 platform ends the process with abort()
// when the server turns its connection away, even after a first connection of ours got in
// (a server at its client limit, an access list or a proxy that changed in between): say
// plainly what is missing and end as a start without a display does, with no core dump.
void ExitWhenQtGivesUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayMessage, stderr);
    std::_Exit(1);
  }
  qtHandlerBefore(type, context, text);
}

}  // namespace

LinuxPlatform::UseX11::UseX11() {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qtHandlerBefore = qInstallMessageHandler(ExitWhenQtGivesUp);
}

LinuxPlatform::LinuxPlatform(int& argc, char** argv)
    : application_(argc, argv),
      clipboard_(ChooseClipboard(messages_, loop_)),
      forms_(messages_, *clipboard_),
      desktop_(messages_),
      profile_(SettingsFolder()),
      startLock_(profile_.Folder()),
      voice_(loop_),
      speechFile_(loop_, profile_.Folder() / kSapi4ModesFile),
      sapi4_(profile_.Folder() / kSapi4ModesFile),
      trayIcon_(loop_) {
  qInstallMessageHandler(qtHandlerBefore);
  // The program decides when it ends, not the last window that closes.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallX11MessageFilter(messages_);
}

LinuxPlatform::~LinuxPlatform() = default;

}  // namespace ressona::linux_ground
