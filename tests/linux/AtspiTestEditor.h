#pragma once
// The tests' own GTK 3 window to read from over the accessibility bus: a text view holding a
// text with a stretch selected and the focus, a password entry and a button. SIGUSR1 moves
// the focus to the password entry, SIGUSR2 to the button. UI thread.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "linux/AtspiTestSession.h"
#include "support/ChildProcess.h"
#include "support/WaitUntil.h"

namespace ressona::test {

// Run by python3 as: TEXT START END (the caret at END); prints "ready" once shown.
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

def focus(widget):
    widget.grab_focus()
    return GLib.SOURCE_CONTINUE

GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, focus, password)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, focus, button)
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
                  std::to_string(end)},
                 {{"GSETTINGS_BACKEND", "memory"}, {"NO_AT_BRIDGE", ""}}, Log(), Log()) {}

  // Whether its window came up within `limit`.
  bool WaitUntilShown(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return WaitUntil([] { return FileText(Log()).find("ready\n") != std::string::npos; },
                     limit);
  }
  void FocusPassword() { process_.Signal(SIGUSR1); }
  void FocusButton() { process_.Signal(SIGUSR2); }
  ChildProcess& Process() { return process_; }

 private:
  static std::filesystem::path Log() { return AtspiTestSession::Folder() / "editor.log"; }
  static std::filesystem::path Script() {
    const std::filesystem::path script = AtspiTestSession::Folder() / "AtspiTestEditor.py";
    std::ofstream(script) << kAtspiTestEditorScript;
    return script;
  }

  ChildProcess process_;
};

}  // namespace ressona::test
