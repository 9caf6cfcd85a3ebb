#include "Editor.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>

namespace ressona::e2e {

namespace {

std::map<std::string, std::string> Environment(const std::filesystem::path& home,
                                               bool accessible) {
  std::map<std::string, std::string> environment = {
      {"HOME", home.string()},
      {"XDG_CONFIG_HOME", (home / "config").string()},
      {"XDG_DATA_HOME", (home / "data").string()},
      {"XDG_CACHE_HOME", (home / "cache").string()},
      // GTK settings in memory: nothing read from an earlier run, nothing written.
      {"GSETTINGS_BACKEND", "memory"},
  };
  // Otherwise no session bus: each start is an instance of its own, never a window of
  // another, and off the accessibility bus.
  if (!accessible) {
    environment["DBUS_SESSION_BUS_ADDRESS"] = "";
    environment["NO_AT_BRIDGE"] = "1";
  }
  return environment;
}

std::vector<std::string> CommandLine(const EditorKind& kind, const std::filesystem::path& document,
                                     const std::filesystem::path& home) {
  if (kind.start == nullptr) return {kind.needs, document.string()};
  return kind.start(document, home);
}

// The settings a first start would otherwise ask about or show: the tip of the day, the
// welcome, the question of the default file formats. And no capital letter put at the start
// of a sentence while typing, so that the document holds what the test typed.
constexpr const char* kLibreOfficeSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Office"><prop oor:name="ooSetupInstCompleted" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowOfficeUpdateDialog" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="CapitalAtStartSentence" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="WarnAlienFormat" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// A window with a GtkTextView and nothing else, its key bindings GTK's own, on the UTF-8 file
// named by the first argument; the window's name is the file's name.
constexpr const char* kPlainTextViewScript = R"(
import sys
from pathlib import Path
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk

document = Path(sys.argv[1])
window = Gtk.Window(title=document.name)
window.set_default_size(600, 300)
window.connect("destroy", Gtk.main_quit)
view = Gtk.TextView()
view.get_buffer().set_text(document.read_text(encoding="utf-8"))
scrolled = Gtk.ScrolledWindow()
scrolled.add(view)
window.add(scrolled)
window.show_all()
Gtk.main()
)";

}  // namespace

std::vector<std::string> StartPlainTextView(const std::filesystem::path& document,
                                            const std::filesystem::path&) {
  return {"/usr/bin/python3", "-c", kPlainTextViewScript, document.string()};
}

std::vector<std::string> StartLibreOffice(const std::filesystem::path& document,
                                          const std::filesystem::path& home) {
  const std::filesystem::path profile = home / "libreoffice";
  std::filesystem::create_directories(profile / "user");
  std::ofstream(profile / "user" / "registrymodifications.xcu") << kLibreOfficeSettings;
  return {"/usr/bin/soffice", "--writer", "--norestore", "--nologo", "--nolockcheck",
          "-env:UserInstallation=file://" + profile.string(), document.string()};
}

Editor::Editor(const EditorKind& kind, const std::filesystem::path& document,
               const std::filesystem::path& home, bool accessible)
    : kind_(kind),
      document_(document),
      process_(CommandLine(kind, document, home), Environment(home, accessible), "/dev/null") {}

std::string Editor::WindowPattern() const {
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(document_.filename().string(), kSpecial, R"(\$&)");
}

int Editor::LineMiddle(int line) const {
  int top = ::geteuid() == 0 ? kind_.rootWarningHeight : 0;
  return top + kind_.firstLineMiddle + (line - 1) * kind_.lineHeight;
}

}  // namespace ressona::e2e
