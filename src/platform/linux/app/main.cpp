#include <cstdio>
#include <string>
#include <vector>
// X11 headers come after Qt's (LinuxPlatform.h).
#include "LinuxPlatform.h"
#include <xcb/xcb.h>

#include "common/Text.h"
#include "shell/Ressona.h"

namespace {

// Qt aborts when it cannot reach the X server; say plainly what is missing instead.
bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace

int main(int argc, char** argv) {
  if (!XDisplayAnswers()) {
    std::fputs("ressona: no X display (set DISPLAY, or start it with the run script)\n", stderr);
    return 1;
  }
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ressona::Utf8ToAnsi(argv[i]));
  // The arguments are a reading request: Qt must not take words such as "-reverse" from it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  ressona::linux_ground::LinuxPlatform platform(qtArgc, qtArgv);
  return ressona::RunRessona(platform, args);
}
