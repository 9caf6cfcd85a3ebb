#include "UserActions.h"

#include <fstream>
#include <stdexcept>

#include "RessonaTest.h"

namespace ressona::e2e {

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr const char* kXclip = "/usr/bin/xclip";

// The pointer query at the end is a round trip: the server has passed on every event before
// it answers.
void Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), kXdotool);
  args.push_back("getmouselocation");
  RunTool(args);
}

std::filesystem::path WrittenFile(const std::string& text, const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "clipboard.txt";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace

void Activate(WindowId window) { Xdotool({"windowactivate", "--sync", std::to_string(window)}); }

void PressKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args{"key", "--delay", "50"};
  args.insert(args.end(), keys.begin(), keys.end());
  Xdotool(args);
}

// xdotool takes every word after "type" as text, so no round trip can follow in the same call.
void Type(const std::string& text) { RunTool({kXdotool, "type", "--delay", "80", text}); }

void Click(WindowId window, int x, int y) {
  Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
           "click", "1"});
}

void Drag(WindowId window, int fromX, int toX, int y) {
  const std::string id = std::to_string(window);
  const std::string row = std::to_string(y);
  std::vector<std::string> args{"mousemove", "--window",  id, std::to_string(fromX),
                                row,         "mousedown", "1"};
  // Through the middle, as a hand moves: the editor sees the selection grow.
  for (int x : {(fromX + toX) / 2, toX})
    args.insert(args.end(), {"sleep", "0.1", "mousemove", "--window", id, std::to_string(x), row});
  args.insert(args.end(), {"sleep", "0.1", "mouseup", "1"});
  Xdotool(args);
}

std::string ClipboardText() {
  // Without an owner xclip complains on standard error; that is no news here.
  return RunTool({"/bin/sh", "-c",
                  std::string("exec ") + kXclip + " -o -selection clipboard 2>/dev/null"},
                 {}, std::chrono::seconds(5))
      .output;
}

ClipboardHolder::ClipboardHolder(const std::string& text, const std::filesystem::path& folder)
    // In the foreground (-quiet), so that it is a child the test ends; the shell's exec keeps
    // the same process and leaves xclip's chatter on standard error out of the test's output.
    : xclip_({"/bin/sh", "-c",
              std::string("exec ") + kXclip + " -quiet -selection clipboard -i \"$1\" 2>/dev/null",
              "sh", WrittenFile(text, folder).string()},
             {}, "/dev/null") {
  if (!WaitUntil([&] { return ClipboardText() == text; }))
    throw std::runtime_error("xclip did not take the clipboard");
}

}  // namespace ressona::e2e
