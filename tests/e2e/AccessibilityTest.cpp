// What a screen reader learns of Ressona over AT-SPI: every control of the main window by its
// name and role in the interface language, a name for every control of every window, and the
// stop button's changes of state while a text is read.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RessonaTest.h"
#include "common/Maker.h"

namespace ressona::e2e {
namespace {

// One accessible object as atspi-dump.py prints it; depth 0 is a window.
struct Accessible {
  int depth = 0;
  std::string role, name, states;
  bool Has(const std::string& state) const {
    return ("," + states + ",").find("," + state + ",") != std::string::npos;
  }
};

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A private D-Bus session with the accessibility bus beside it, as a desktop session has;
// the program and the screen reader's side both find it through the environment.
class AccessibilityBus {
 public:
  explicit AccessibilityBus(const std::filesystem::path& folder)
      : session_({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {},
                 folder / "session-bus") {
    std::string address;
    EXPECT_TRUE(WaitUntil([&] {
      address = FileText(folder / "session-bus");
      return address.find('\n') != std::string::npos;
    })) << "the session bus did not start";
    address.erase(address.find_last_not_of('\n') + 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    // Qt otherwise waits for a screen reader to say it runs (org.a11y.Status).
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    launcher_.emplace(std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher",
                                               "--launch-immediately"});
  }
  ~AccessibilityBus() {
    launcher_.reset();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
  }
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

 private:
  ChildProcess session_;
  std::optional<ChildProcess> launcher_;
};

class AccessibilityTest : public RessonaTest {
 protected:
  void SetUp() override {
    RessonaTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(RunTool({"/usr/bin/python3", "-c", "import pyatspi"}).exitCode, 0)
        << "python3-pyatspi is missing (scripts/packages-test.txt)";
    bus_.emplace(Folder());
  }
  void TearDown() override {
    RessonaTest::TearDown();
    bus_.reset();
  }

  // Ressona's windows as the accessibility bus shows them, once the main window is there
  // with `control` named in it and `settled` holds of its controls; the last reading if that
  // does not come in time.
  std::vector<Accessible> Tree(
      const std::string& control,
      const std::function<bool(const std::vector<Accessible>&)>& settled = nullptr) {
    std::vector<Accessible> tree;
    WaitUntil([&] {
      tree.clear();
      std::istringstream lines(
          RunTool({"/usr/bin/python3", RESSONA_ATSPI_DUMP, "tree", "ressona"}).output);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Accessible a;
        std::string depth;
        std::getline(fields, depth, '\t');
        std::getline(fields, a.role, '\t');
        std::getline(fields, a.name, '\t');
        std::getline(fields, a.states, '\t');
        a.depth = std::atoi(depth.c_str());
        tree.push_back(a);
      }
      const std::vector<Accessible> controls = MainWindowControls(tree, control);
      return !controls.empty() && (!settled || settled(controls));
    });
    return tree;
  }

  // The objects inside the main window, or nothing when it is not there or lacks `control`
  // (when one is named).
  static std::vector<Accessible> MainWindowControls(const std::vector<Accessible>& tree,
                                                    const std::string& control = "") {
    std::vector<Accessible> inside;
    bool inMain = false;
    for (const Accessible& a : tree) {
      if (a.depth == 0)
        inMain = a.role == "frame" && a.name == kIdentifyingCaption;
      else if (inMain)
        inside.push_back(a);
    }
    for (const Accessible& a : inside)
      if (control.empty() || a.name == control) return inside;
    return {};
  }

  static const Accessible* Find(const std::vector<Accessible>& objects, const std::string& role,
                                const std::string& name) {
    for (const Accessible& a : objects)
      if (a.role == role && a.name == name) return &a;
    return nullptr;
  }

 private:
  std::optional<AccessibilityBus> bus_;
};

struct Named {
  const char* role;
  const char* catala;
  const char* castellano;  // UTF-8, as AT-SPI gives names
};

constexpr Named kMainWindowControls[] = {
    {"menu item", "Llenguatge", "Lenguaje"},
    {"label", "Text a ressona:", "Texto a leer:"},
    {"text", "Text a ressona", "Texto a leer"},
    {"push button", "Ressona", "Leer"},
    {"push button", "Parar", "Parar"},
    {"push button", "Veu...", "Voz..."},
    {"push button", "No molestar", "No molestar"},
    {"push button", "Parlant de...", "Créditos..."},
    {"push button", "Sortir", "Salir"},
    {"check box", "F7 llegeix tot", "F7 Leer todo"},
    {"check box", "F8 llegeix lo seleccionat", "F8 Leer lo seleccionado"},
    {"check box", "F9 llegeix lo de la carpeta", "F9 Leer lo del portapapeles"},
    {"check box", "F10 Llegeix paraula per paraula", "F10 Leer palabra por palabra"},
    {"label", "F11 parar la lectura", "F11 Parar la lectura"},
    {"check box", "Quan es copia un text a la carpeta el llegeix directament",
     "Cuando se copia un texto en el portapapeles se lee directamente"},
    {"check box", "Llegeix les lletres al prèmer el teclat",
     "Leer las letras al pulsar en el teclado"},
    {"check box", "Llegeix la paraula al prèmer espai ( )",
     "Leer la palabra al pulsar espacio ( )"},
    {"check box", "Llegeix la frase al prèmer punt (.)", "Leer la frase al pulsar punto (.)"},
    {"check box", "Llegeix lo seleccionat a l'aixecar el clic",
     "Leer lo seleccionado al levantar el clic"},
};

TEST_F(AccessibilityTest, EveryControlHasItsNameAndRoleInTheInterfaceLanguage) {
  for (bool castellano : {false, true}) {
    SCOPED_TRACE(castellano ? "castellano" : "catala");
    if (castellano) ChangeSetting("Ressona.ini", "LlibreriaRessona", "Llengua", "CASTELLA");
    ChildProcess& ressona = Start({"/SN:"}, castellano ? "castellano" : "catala");
    WindowId main = WaitForMainWindow();
    // Start-up ends by reading its request, empty here: "Parar" is enabled until that reading
    // has ended, so the tree is taken once it has.
    const std::vector<Accessible> tree =
        Tree(castellano ? "Texto a leer" : "Text a ressona", [](const auto& controls) {
          const Accessible* parar = Find(controls, "push button", "Parar");
          return parar && !parar->Has("enabled");
        });
    const std::vector<Accessible> controls = MainWindowControls(tree);
    ASSERT_FALSE(controls.empty()) << "no main window with a named memo on the bus";
    for (const Named& n : kMainWindowControls) {
      const char* name = castellano ? n.castellano : n.catala;
      EXPECT_TRUE(Find(controls, n.role, name)) << n.role << " \"" << name << "\"";
    }
    const Accessible* f7 =
        Find(controls, "check box", castellano ? "F7 Leer todo" : "F7 llegeix tot");
    ASSERT_TRUE(f7);
    EXPECT_TRUE(f7->Has("checked"));
    const Accessible* parar = Find(controls, "push button", "Parar");
    ASSERT_TRUE(parar);
    EXPECT_FALSE(parar->Has("enabled"));
    // Every window on the bus, the about box too (hidden since the splash): whatever the user
    // can reach or a screen reader shows as a picture has a name, and a bevel or a panel is
    // not announced as a window.
    for (const Accessible& a : tree) {
      if (a.depth == 0) continue;
      if (a.Has("focusable") || a.role == "image" || a.role == "combo box") {
        EXPECT_FALSE(a.name.empty()) << "a " << a.role << " without a name";
      }
      EXPECT_NE(a.role, "frame") << a.name;
    }
    EXPECT_EQ(Quit(ressona, main), 0);
  }
}

// The program enables and disables the button itself; a screen reader hears of both.
TEST_F(AccessibilityTest, StopButtonIsAnnouncedEnabledWhileReadingAndDisabledWhenStopped) {
  ChildProcess& ressona = Start({"/SN:"}, "speech");
  WindowId main = WaitForMainWindow();
  // Once a first hand-over is answered, start-up has done all it does, so what the test
  // hears of the button comes from the reading below.
  EXPECT_EQ(Start({"/SN:"}, "settled").WaitForExit(kPatience), 0);
  ASSERT_FALSE(MainWindowControls(Tree("Parar"), "Parar").empty());

  const std::filesystem::path events = Folder() / "events";
  ChildProcess watcher({"/usr/bin/python3", RESSONA_ATSPI_DUMP, "events", "ressona", "60"}, {},
                       events);
  ASSERT_TRUE(WaitUntil([&] { return FileText(events).starts_with("listening\n"); }));
  // Handed to the running copy, which reads it for far longer than the test looks.
  std::string text;
  for (int i = 0; i < 8; ++i) text += "Aquesta frase es llegeix mentre el lector de pantalla mira. ";
  EXPECT_EQ(Start({text}, "second").WaitForExit(kPatience), 0);

  const std::string enabled = "object:state-changed:enabled\tpush button\tParar\t1\n";
  const std::string disabled = "object:state-changed:enabled\tpush button\tParar\t0\n";
  ASSERT_TRUE(WaitUntil([&] { return FileText(events).find(enabled) != std::string::npos; }))
      << FileText(events);
  const std::vector<Accessible> controls = MainWindowControls(Tree("Parar"));
  const Accessible* parar = Find(controls, "push button", "Parar");
  ASSERT_TRUE(parar);
  EXPECT_TRUE(parar->Has("enabled")) << "while reading";

  const Spot stop = test::kButtonParar.Middle();
  Display().Click(main, stop.x, stop.y, test::kMainClientHeight);
  EXPECT_TRUE(WaitUntil([&] {
    std::string seen = FileText(events);
    return seen.find(disabled, seen.find(enabled)) != std::string::npos;
  })) << FileText(events);
  EXPECT_EQ(Quit(ressona, main), 0);
}

}  // namespace
}  // namespace ressona::e2e
