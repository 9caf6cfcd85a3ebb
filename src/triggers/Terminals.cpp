#include "triggers/Terminals.h"

#include <algorithm>
#include <cctype>

namespace ressona {

namespace {

// The classes of the common terminal emulators, in lower case; where a terminal's class
// changed across versions (gnome-terminal's server, Xfce's "Terminal"), each one is here.
constexpr std::string_view kTerminalClasses[] = {
    "xterm", "uxterm", "rxvt", "urxvt", "eterm", "st", "st-256color",
    "gnome-terminal", "gnome-terminal-server", "kgx", "org.gnome.console", "org.gnome.ptyxis",
    "konsole", "yakuake", "qterminal", "deepin-terminal",
    "xfce4-terminal", "terminal", "lxterminal", "mate-terminal", "tilix", "terminator",
    "sakura", "guake", "tilda", "roxterm", "termite", "terminology", "cool-retro-term",
    "kitty", "alacritty", "org.wezfurlong.wezterm", "foot", "footclient",
    "com.mitchellh.ghostty",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool IsTerminalClass(std::string_view className) {
  return std::any_of(
      std::begin(kTerminalClasses), std::end(kTerminalClasses),
      [&](std::string_view terminal) { return SameIgnoringCase(terminal, className); });
}

bool ForegroundIsTerminal(Platform& platform) {
  if (platform.focusedText().FocusedRole() == FocusedText::Role::Terminal) return true;
  Desktop& desktop = platform.desktop();
  const WindowHandle foreground = desktop.ForegroundWindow();
  return foreground != 0 && IsTerminalClass(desktop.WindowClassName(foreground));
}

}  // namespace ressona
