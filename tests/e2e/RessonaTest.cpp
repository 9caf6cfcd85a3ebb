#include "RessonaTest.h"

#include <cstdlib>
#include <string_view>

namespace ressona::e2e {

std::string NamePattern(const std::string& caption) {
  std::string pattern;
  for (char c : caption) {
    if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

void RessonaTest::SetUp() {
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "DISPLAY is not set: these tests run the program on an X display "
                    "(scripts/test.sh starts one)";
  display_.emplace();
  folder_.emplace("ressona-e2e");
}

void RessonaTest::TearDown() {
  started_.clear();
  display_.reset();
  folder_.reset();
}

ChildProcess& RessonaTest::Start(const std::vector<std::string>& request,
                                 const std::string& wavName, const std::filesystem::path& program) {
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), request.begin(), request.end());
  started_.push_back(
      std::make_unique<ChildProcess>(argv, std::map<std::string, std::string>{
                                               {"XDG_CONFIG_HOME", (*folder_ / "config").string()},
                                               {"RESSONA_AUDIO", "wav:" + Wav(wavName).string()},
                                           }));
  return *started_.back();
}

std::string RessonaTest::Setting(const std::string& file, const std::string& section,
                                 const std::string& key) {
  ToolResult read = RunTool({RESSONA_INI_TOOL, "get", file, section, key},
                            {{"XDG_CONFIG_HOME", (*folder_ / "config").string()}});
  EXPECT_EQ(read.exitCode, 0) << "ressona-ini get " << file << " " << section << " " << key;
  std::string value = read.output;
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void RessonaTest::ChangeSetting(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& value) {
  ToolResult write = RunTool({RESSONA_INI_TOOL, "set", file, section, key, value},
                             {{"XDG_CONFIG_HOME", (*folder_ / "config").string()}});
  EXPECT_EQ(write.exitCode, 0) << "ressona-ini set " << file << " " << section << " " << key;
}

WindowId RessonaTest::WaitForMainWindow() {
  std::optional<WindowId> window = Display().WaitForWindow(kMainWindow, kPatience);
  EXPECT_TRUE(window) << "the main window did not appear";
  return window.value_or(0);
}

std::string RessonaTest::ChooseVoice(WindowId mainWindow, const std::vector<std::string>& keys) {
  auto savedVoice = [this] { return Setting("Ressona.ini", "SINTETITZADOR", "Sintetitzador"); };
  const std::string before = savedVoice();
  const Spot veu = test::kButtonSintetitzador.Middle();
  Display().Click(mainWindow, veu.x, veu.y, test::kMainClientHeight);
  std::optional<WindowId> dialog = Display().WaitForWindow(kVoiceDialog, kPatience, true);
  EXPECT_TRUE(dialog) << "the voice dialog did not open";
  if (!dialog) return before;
  Display().PressKeys(*dialog, keys);
  EXPECT_TRUE(Display().WaitUntilNoWindow(kVoiceDialog, kPatience)) << "the voice dialog stayed";
  std::string after;
  EXPECT_TRUE(WaitUntil([&] { return (after = savedVoice()) != before; })) << "no voice was saved";
  return after;
}

std::optional<int> RessonaTest::Quit(ChildProcess& program, WindowId mainWindow) {
  const Spot sortir = test::kButtonSortir.Middle();
  Display().Click(mainWindow, sortir.x, sortir.y, test::kMainClientHeight);
  return program.WaitForExit(kPatience);
}

}  // namespace ressona::e2e
