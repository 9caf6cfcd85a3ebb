#include "platform/sim/SimWorld.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "common/HookContract.h"
#include "common/VirtualKeys.h"
#include "platform/profile/ProfileFolder.h"
#include "platform/sim/FakeUpctv.h"
#include "platform/sim/SimEditor.h"
#include "platform/sim/SimPlatform.h"

namespace ressona::sim {

namespace {

std::filesystem::path MakeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ressona-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error(
      "cannot make the settings folder", pattern, std::error_code(errno, std::generic_category()));
  return pattern;
}

}  // namespace

SimWorld::SimWorld(std::uint32_t startTick)
    : startTick_(startTick), settingsFolder_(MakeTemporaryFolder()) {}

SimWorld::~SimWorld() {
  upctv_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(settingsFolder_, ignored);
}

std::uint32_t SimWorld::Now() const {
  return static_cast<std::uint32_t>(startTick_ + events_.Elapsed());
}

void SimWorld::RunFor(std::uint32_t ms) {
  const std::uint64_t end = events_.Elapsed() + ms;
  const Scope everyone{true, nullptr};
  while (auto next = events_.First(everyone, end)) events_.Dispatch(*next);
  events_.AdvanceTo(end);
}

void SimWorld::RunUntilIdle() {
  const Scope everyone{true, nullptr};
  for (;;) {
    auto next = events_.HasNonPeriodic(everyone) ? events_.First(everyone)
                                                 : events_.First(everyone, events_.Elapsed());
    if (!next) return;
    events_.Dispatch(*next);
  }
}

void SimWorld::AdvanceClock(std::uint32_t ms) { events_.AdvanceTo(events_.Elapsed() + ms); }

void SimWorld::After(std::uint32_t delayMs, std::function<void()> action) {
  events_.Add(events_.Elapsed() + delayMs, nullptr, false, std::move(action));
}

WindowHandle SimWorld::AddWindow(std::string caption, std::string className) {
  SimWindow window;
  window.caption = std::move(caption);
  window.className = std::move(className);
  return windows_.Add(std::move(window));
}

void SimWorld::RemoveWindow(WindowHandle window) { windows_.Remove(window); }

void SimWorld::SetCaption(WindowHandle window, std::string caption) {
  if (SimWindow* found = windows_.Find(window)) found->caption = std::move(caption);
}

void SimWorld::SetClassName(WindowHandle window, std::string className) {
  if (SimWindow* found = windows_.Find(window)) found->className = std::move(className);
}

std::string SimWorld::Caption(WindowHandle window) const { return windows_.Caption(window); }

std::string SimWorld::ClassName(WindowHandle window) const {
  const SimWindow* found = windows_.Find(window);
  return found ? found->className : std::string();
}

bool SimWorld::Exists(WindowHandle window) const { return windows_.Find(window) != nullptr; }

bool SimWorld::IsMinimized(WindowHandle window) const {
  const SimWindow* found = windows_.Find(window);
  return found && found->minimized;
}

bool SimWorld::IsVisible(WindowHandle window) const {
  const SimWindow* found = windows_.Find(window);
  return found && found->visible;
}

void SimWorld::SetForeground(WindowHandle window) { windows_.Activate(window); }

void SimWorld::Restore(WindowHandle window) { windows_.SetMinimized(window, false); }

std::intptr_t SimWorld::SendMessage(WindowHandle target, const Message& message) {
  const SimWindow* window = windows_.Find(target);
  if (!window || !window->handler) return 0;
  // A copy: the handler may close the window while it runs.
  auto handler = window->handler;
  return handler(message);
}

void SimWorld::PostMessage(WindowHandle target, const Message& message) {
  const SimWindow* window = windows_.Find(target);
  if (!window || !window->loop) return;
  window->loop->Post([this, target, message] { SendMessage(target, message); });
}

void SimWorld::SetClipboardText(std::string ansi) {
  clipboardText_ = std::move(ansi);
  NotifyClipboardViewer();
}

void SimWorld::CopyFromEditor(std::string ansi) {
  clipboardText_ = std::move(ansi);
  After(0, [this] { NotifyClipboardViewer(); });
}

void SimWorld::NotifyClipboardViewer() {
  if (clipboardHead_ != 0) SendMessage(clipboardHead_, Message{WM_DRAWCLIPBOARD, 0, 0});
}

WindowHandle SimWorld::JoinClipboardChain(WindowHandle viewer) {
  WindowHandle next = clipboardHead_;
  clipboardHead_ = viewer;
  SendMessage(viewer, Message{WM_DRAWCLIPBOARD, 0, 0});
  return next;
}

bool SimWorld::ChangeClipboardChain(WindowHandle remove, WindowHandle next) {
  // The removed head needs no word; the rest of the chain learns through the new head.
  if (clipboardHead_ == remove) clipboardHead_ = next;
  if (clipboardHead_ != 0) {
    SendMessage(clipboardHead_, Message{WM_CHANGECBCHAIN, remove, static_cast<std::intptr_t>(next)});
  }
  return true;
}

WindowHandle SimWorld::AddClipboardViewer() {
  SimWindow window;
  window.caption = "Clipboard Viewer";
  window.className = "ClipBookViewer";
  WindowHandle handle = windows_.Add(std::move(window));
  windows_.Find(handle)->handler = [this, handle](const Message& message) {
    return ForeignViewerMessage(handle, message);
  };
  foreignViewers_[handle];
  // As in any viewer, the first notification arrives before it knows its next viewer.
  foreignViewers_[handle].next = JoinClipboardChain(handle);
  return handle;
}

void SimWorld::RemoveClipboardViewer(WindowHandle viewer) {
  auto it = foreignViewers_.find(viewer);
  if (it == foreignViewers_.end()) return;
  ChangeClipboardChain(viewer, it->second.next);
  foreignViewers_.erase(viewer);
  windows_.Remove(viewer);
}

int SimWorld::ViewerNotifications(WindowHandle viewer) const {
  auto it = foreignViewers_.find(viewer);
  return it == foreignViewers_.end() ? 0 : it->second.notifications;
}

std::intptr_t SimWorld::ForeignViewerMessage(WindowHandle self, const Message& message) {
  auto it = foreignViewers_.find(self);
  if (it == foreignViewers_.end()) return 0;
  ForeignViewer& viewer = it->second;
  if (message.msg == WM_DRAWCLIPBOARD) {
    ++viewer.notifications;
    if (viewer.next != 0) SendMessage(viewer.next, message);
  } else if (message.msg == WM_CHANGECBCHAIN) {
    if (message.wParam == viewer.next) {
      viewer.next = static_cast<WindowHandle>(message.lParam);
    } else if (viewer.next != 0) {
      SendMessage(viewer.next, message);
    }
  }
  return 0;
}

SimEditor& SimWorld::editor() {
  if (!editor_) {
    WindowHandle handle = AddWindow("Document - Editor", "Editor");
    windows_.Activate(handle);
    editor_ = std::make_unique<SimEditor>(*this, handle);
  }
  return *editor_;
}

void SimWorld::InjectKey(std::uint8_t vk, std::uint32_t flags) {
  bool up = (flags & KEYEVENTF_KEYUP) != 0;
  keyboard_.Event(vk, up);
  if (!up && editor_ && windows_.Foreground() == editor_->Handle()) {
    editor_->KeyDown(vk, keyboard_.IsDown(VK_CONTROL), keyboard_.IsDown(VK_SHIFT));
  }
}

void SimWorld::PressKey(std::uint8_t vk) { PostToHookWindows(true, vk); }

void SimWorld::ReleaseLeftButton() { PostToHookWindows(false, WM_LBUTTONUP); }

void SimWorld::PostToHookWindows(bool keyboard, std::uintptr_t wParam) {
  for (SimPlatform* copy : copies_) {
    const SimInputHook& hook = copy->hookFake();
    if (!(keyboard ? hook.KeyboardHooked() : hook.MouseHooked())) continue;
    // The hook library reads the window afresh for each event, as the real one does.
    ProfileFolder profile(settingsFolder_);
    std::string text = profile.GetString(hook_contract::kFile, hook_contract::kSection,
                                         hook_contract::kKeyWindowHandle, "0", 32);
    char* end = nullptr;
    unsigned long long window = std::strtoull(text.c_str(), &end, 10);
    if (end == text.c_str()) continue;
    PostMessage(static_cast<WindowHandle>(window), Message{WM_HOOK, wParam, 0});
  }
}

void SimWorld::RegisterLibrary(std::string name, std::map<std::string, void*> exports,
                               ModuleHandle handle) {
  libraries_.Register(std::move(name), std::move(exports), handle);
}

void SimWorld::AddCopy(SimPlatform& copy) { copies_.push_back(&copy); }

void SimWorld::RemoveCopy(SimPlatform& copy) { std::erase(copies_, &copy); }

}  // namespace ressona::sim
