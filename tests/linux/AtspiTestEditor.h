#pragma once
// The tests' own GTK 3 window to read from over the accessibility bus: a text view holding a
// text with a stretch selected and the focus, a password entry and a button. The user's
// moves are lines appended to a commands file, read on SIGHUP in order: "focus view",
// "focus password", "focus button", "insert TEXT" (typed or pasted at the focused widget's
// caret, over its selection), "select START END" (in the view). UI thread.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "linux/AtspiTestSession.h"
#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

namespace ressona::test {

// Run by python3 as: TEXT START END COMMANDS (the caret at END); prints "ready" once shown.
constexpr const char* kAtspiTestEditorScript = R"(
import signal, sys
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk

text, start, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
window = Gtk.Window(title="AtspiTestEditor")
window.set_default_size(400, 300)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
view = Gtk.TextView()
buffer = view.get_buffer()
buffer.set_text(text)
buffer.select_range(buffer.get_iter_at_offset(end), buffer.get_iter_at_offset(start))
password = Gtk.Entry(visibility=False)
password.set_text("secret")
button = Gtk.Button(label="D'acord")
for widget, grows in ((view, True), (password, False), (button, False)):
    box.pack_start(widget, grows, grows, 0)
window.add(box)

def insert(text):
    widget = window.get_focus()
    if isinstance(widget, Gtk.TextView):
        buffer.delete_selection(True, True)
        buffer.insert_interactive_at_cursor(text, -1, True)
    elif isinstance(widget, Gtk.Entry):
        widget.delete_selection()
        position = widget.get_position()
        widget.insert_text(text, position)
        widget.set_position(position + len(text))

def select(start, end):
    buffer.select_range(buffer.get_iter_at_offset(end), buffer.get_iter_at_offset(start))

widgets = {"view": view, "password": password, "button": button}
done = 0

def obey(commands):
    global done
    with open(commands, encoding="utf-8") as file:
        lines = file.read().split("\n")[:-1]
    for line in lines[done:]:
        verb, _, rest = line.partition(" ")
        if verb == "focus":
            widgets[rest].grab_focus()
        elif verb == "insert":
            insert(rest)
        elif verb == "select":
            select(*map(int, rest.split()))
    done = len(lines)
    return GLib.SOURCE_CONTINUE

GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGHUP, obey, sys.argv[4])
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, Gtk.main_quit)
window.show_all()
view.grab_focus()
window.present()
print("ready", flush=True)
Gtk.main()
)";

class AtspiTestEditor {
 public:
  // `text` is UTF-8; characters start to end are selected.
  AtspiTestEditor(const std::string& text, int start, int end)
      : process_({"/usr/bin/python3", Script().string(), text, std::to_string(start),
                  std::to_string(end), Commands().string()},
                 {{"GSETTINGS_BACKEND", "memory"}, {"NO_AT_BRIDGE", ""}}, Log(), Log()) {}

  // Whether its window came up within `limit`.
  bool WaitUntilShown(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return WaitUntil([] { return FileText(Log()).find("ready\n") != std::string::npos; },
                     limit);
  }
  void FocusText() { Command("focus view"); }
  void FocusPassword() { Command("focus password"); }
  void FocusButton() { Command("focus button"); }
  // `text` is UTF-8: one character is typed, more are pasted.
  void Insert(const std::string& text) { Command("insert " + text); }
  void Select(int start, int end) {
    Command("select " + std::to_string(start) + " " + std::to_string(end));
  }
  ChildProcess& Process() { return process_; }

 private:
  static std::filesystem::path Log() { return AtspiTestSession::Folder() / "editor.log"; }
  // Emptied for each editor, which reads it from its start.
  static std::filesystem::path Commands() {
    const std::filesystem::path commands = AtspiTestSession::Folder() / "editor-commands";
    std::ofstream(commands, std::ios::trunc);
    return commands;
  }
  void Command(const std::string& line) {
    std::ofstream(AtspiTestSession::Folder() / "editor-commands", std::ios::app) << line << '\n';
    process_.Signal(SIGHUP);
  }
  static std::filesystem::path Script() {
    const std::filesystem::path script = AtspiTestSession::Folder() / "AtspiTestEditor.py";
    std::ofstream(script) << kAtspiTestEditorScript;
    return script;
  }

  ChildProcess process_;
};

}  // namespace ressona::test
