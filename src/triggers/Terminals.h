#pragma once
// Terminal emulators. The keys the captures inject reach a terminal's command line as escape
// sequences ("D" for Ctrl+Shift+Left, "2;5~" for Ctrl+Insert) that a later Enter would run,
// so the program never types into one; what it can read there, it reads from PRIMARY.
#include <string_view>

#include "platform/Platform.h"

namespace ressona {

// Whether a window of this class (WM_CLASS's class on X11; any case) is a terminal emulator.
bool IsTerminalClass(std::string_view className);
// Whether what has the keyboard is a terminal emulator: its accessible role says so where the
// accessibility bus answers, else the class of the window that has the keyboard. UI thread.
bool ForegroundIsTerminal(Platform& platform);

}  // namespace ressona
