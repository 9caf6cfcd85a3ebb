#pragma once
// The text editors the tests read from, started as a user would start them on a document,
// with a home and settings folders of their own: no earlier session, first-start dialog or
// instance already running gets in the way.
#include <filesystem>
#include <ostream>
#include <string>

#include "support/ChildProcess.h"

namespace ressona::e2e {

struct EditorKind {
  const char* name;
  const char* program;
  // Where the document's text lies in the editor's window, in pixels from its top: the middle
  // of the first line and the height of a line, with the default font and theme.
  int firstLineMiddle;
  int lineHeight;
  // What a warning bar shown only to root adds above the text.
  int rootWarningHeight;
};

// GoogleTest names a kind by its name.
inline void PrintTo(const EditorKind& kind, std::ostream* out) { *out << kind.name; }

inline constexpr EditorKind kMousepad{"mousepad", "/usr/bin/mousepad", 39, 21, 22};
inline constexpr EditorKind kFeatherpad{"featherpad", "/usr/bin/featherpad", 107, 18, 0};

class Editor {
 public:
  // Starts `kind` on `document`; `home` holds everything the editor writes.
  Editor(const EditorKind& kind, const std::filesystem::path& document,
         const std::filesystem::path& home);

  // The window's name holds the document's file name; as an xdotool pattern.
  std::string WindowPattern() const;
  // The middle of the document's line `line` (the first is 1), from the window's top.
  int LineMiddle(int line) const;

 private:
  EditorKind kind_;
  std::filesystem::path document_;
  test::ChildProcess process_;
};

}  // namespace ressona::e2e
