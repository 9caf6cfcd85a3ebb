#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
// X11 headers come after Qt's (LinuxPlatform.h).
#include "LinuxPlatform.h"
#include <xcb/xcb.h>

#include "common/Text.h"
#include "shell/Ressona.h"

namespace {

// Spares the user Qt's own complaints when there is no display at all.
bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// No X display: the request goes to a running copy over the session bus, when one owns the
// program's name there (a start from a terminal that has no DISPLAY); else nothing is stored.
int StartWithoutDisplay(int& qtArgc, char** qtArgv, const std::vector<std::string>& args,
                        const std::vector<std::string>& givenArgs) {
  QCoreApplication application(qtArgc, qtArgv);
  ressona::linux_ground::QtBusName busName;
  // Asked first: without a copy to hand over to, not even the settings folder is made.
  if (busName.CopyRunning()) {
    ressona::ProfileFolder profile(ressona::SettingsFolder());
    ressona::FileStartLock startLock(profile.Folder());
    const int exitCode =
        ressona::HandOverWithoutDesktop(profile, startLock, busName, args, givenArgs);
    if (exitCode != ressona::kNoCopyWithoutDesktop) return exitCode;
  }
  std::fputs(ressona::linux_ground::kNoDisplayMessage, stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A peer that closes its end while the program writes (an X server turning it away as Qt
  // connects, a sound server going down) fails that write with EPIPE, which the connection
  // reports and the program answers, instead of ending the program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  // Windows-1252 for the request, and as given, for a file named in it.
  std::vector<std::string> args;
  std::vector<std::string> givenArgs;
  for (int i = 1; i < argc; ++i) {
    args.push_back(ressona::Utf8ToAnsi(argv[i]));
    givenArgs.push_back(argv[i]);
  }
  // The arguments are a reading request: Qt must not take words such as "-reverse" from it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  if (!XDisplayAnswers()) return StartWithoutDisplay(qtArgc, qtArgv, args, givenArgs);
  ressona::linux_ground::LinuxPlatform platform(qtArgc, qtArgv);
  return ressona::RunRessona(platform, args, givenArgs);
}
