#include "platform/sim/SimClipboard.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

SimClipboard::SimClipboard(SimWorld& world, std::string copyName)
    : world_(world), copyName_(std::move(copyName)) {}

WindowHandle SimClipboard::SetViewer(WindowHandle viewer) {
  world_.journal().Add(copyName_, "clipboard SetViewer " + std::to_string(viewer));
  return world_.JoinClipboardChain(viewer);
}

bool SimClipboard::ChangeChain(WindowHandle remove, WindowHandle next) {
  world_.journal().Add(copyName_, "clipboard ChangeChain " + std::to_string(remove) + " " +
                                      std::to_string(next));
  return world_.ChangeClipboardChain(remove, next);
}

std::string SimClipboard::GetText() { return world_.ClipboardText(); }

void SimClipboard::SetText(const std::string& text) { world_.SetClipboardText(text); }

std::string SimClipboard::GetPrimaryText() { return world_.PrimaryText(); }

}  // namespace ressona::sim
