#include "LinuxPlatform.h"

#include "speech/Sapi4Modes.h"
#include "x11/X11MessageFilter.h"

namespace ressona::linux_ground {

LinuxPlatform::UseX11::UseX11() { qputenv("QT_QPA_PLATFORM", "xcb"); }

LinuxPlatform::LinuxPlatform(int& argc, char** argv)
    : application_(argc, argv),
      clipboard_(messages_, loop_),
      forms_(messages_, clipboard_),
      desktop_(messages_),
      profile_(SettingsFolder()),
      voice_(loop_),
      sapi4_(profile_.Folder() / kSapi4ModesFile) {
  // The program decides when it ends, not the last window that closes.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallX11MessageFilter(messages_);
}

LinuxPlatform::~LinuxPlatform() = default;

}  // namespace ressona::linux_ground
