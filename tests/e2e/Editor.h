#pragma once
// The text editors the tests read from, started as a user would start them on a document,
// with a home and settings folders of their own: no earlier session, first-start dialog or
// instance already running gets in the way.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace ressona::e2e {

// Writes what the editor needs under `home` before it starts, and gives its command line for
// `document`.
using EditorStart = std::vector<std::string> (*)(const std::filesystem::path& document,
                                                 const std::filesystem::path& home);

struct EditorKind {
  const char* name;
  // The file that must be installed for it to start: its program, or the library it is made of.
  const char* needs;
  // Where the document's text lies in the editor's window, in pixels from its top: the middle
  // of the first line and the height of a line, with the default font and theme.
  int firstLineMiddle;
  int lineHeight;
  // What a warning bar shown only to root adds above the text.
  int rootWarningHeight;
  // Nothing for a program started on the document alone.
  EditorStart start = nullptr;
};

// GoogleTest names a kind by its name.
inline void PrintTo(const EditorKind& kind, std::ostream* out) { *out << kind.name; }

// A GTK 3 editor built on GtkSourceView, and a Qt one.
inline constexpr EditorKind kMousepad{"mousepad", "/usr/bin/mousepad", 39, 21, 22};
inline constexpr EditorKind kFeatherpad{"featherpad", "/usr/bin/featherpad", 107, 18, 0};
// A GtkTextView and nothing more, a few lines of Python, as several small GTK 3 editors are.
std::vector<std::string> StartPlainTextView(const std::filesystem::path& document,
                                            const std::filesystem::path& home);
inline constexpr EditorKind kPlainTextView{
    "gtktextview", "/usr/lib/x86_64-linux-gnu/girepository-1.0/Gtk-3.0.typelib", 9, 17, 0,
    StartPlainTextView};
// LibreOffice Writer on a profile of its own with its first-start dialogs off. Its text lies
// on a page below tool bars: it is not selected with the mouse here.
std::vector<std::string> StartLibreOffice(const std::filesystem::path& document,
                                          const std::filesystem::path& home);
inline constexpr EditorKind kLibreOffice{"libreoffice", "/usr/bin/soffice", 0, 0, 0,
                                         StartLibreOffice};

class Editor {
 public:
  // Starts `kind` on `document`; `home` holds everything the editor writes. An accessible
  // editor joins the session bus of the environment, and its accessibility bus.
  Editor(const EditorKind& kind, const std::filesystem::path& document,
         const std::filesystem::path& home, bool accessible = false);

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
