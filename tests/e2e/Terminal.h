#pragma once
// A terminal emulator, started as a user would start one, running a loop that reads lines
// from its command line as a shell does and writes each line it receives to a file: what a
// shell would run when the user pressed Enter. Above the command line, the window is full of
// one shown line, for the mouse to select.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace ressona::e2e {

struct TerminalKind {
  const char* name;
  const char* program;
  // The option that sets the window's title, followed by the title.
  const char* titleOption;
};

// GoogleTest names a kind by its name.
inline void PrintTo(const TerminalKind& kind, std::ostream* out) { *out << kind.name; }

inline constexpr TerminalKind kXterm{"xterm", "/usr/bin/xterm", "-T"};
// A VTE terminal, as GNOME's, Xfce's and MATE's are.
inline constexpr TerminalKind kLxterminal{"lxterminal", "/usr/bin/lxterminal", "-t"};

class Terminal {
 public:
  static constexpr const char* kTitle = "ressona-terminal";
  static constexpr const char* kShownLine = "Bona nit a tothom.";

  // `folder` holds the loop, the lines it received and everything the terminal writes.
  Terminal(const TerminalKind& kind, const std::filesystem::path& folder);

  // Whether the loop waits for the first line.
  bool Reading() const;
  // Every line received so far, without its line end.
  std::vector<std::string> ReceivedLines() const;

 private:
  std::filesystem::path folder_;
  test::ChildProcess process_;
};

}  // namespace ressona::e2e
