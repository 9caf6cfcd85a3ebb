#include "platform/sim/WindowList.h"

#include <algorithm>

namespace ressona::sim {

WindowHandle WindowList::Add(SimWindow window) {
  WindowHandle handle = nextHandle_++;
  window.handle = handle;
  windows_.emplace(handle, std::move(window));
  zOrder_.insert(zOrder_.begin(), handle);
  return handle;
}

void WindowList::Remove(WindowHandle handle) {
  if (!windows_.erase(handle)) return;
  std::erase(zOrder_, handle);
  if (foreground_ == handle) PassForegroundOn(handle);
}

SimWindow* WindowList::Find(WindowHandle handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

const SimWindow* WindowList::Find(WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

std::string WindowList::Caption(WindowHandle handle) const {
  const SimWindow* window = Find(handle);
  if (!window) return {};
  return window->liveCaption ? window->liveCaption() : window->caption;
}

void WindowList::Activate(WindowHandle handle) {
  if (!Find(handle)) return;
  std::erase(zOrder_, handle);
  zOrder_.insert(zOrder_.begin(), handle);
  foreground_ = handle;
}

void WindowList::SetVisible(WindowHandle handle, bool visible) {
  SimWindow* window = Find(handle);
  if (!window) return;
  window->visible = visible;
  if (!visible && foreground_ == handle) PassForegroundOn(handle);
}

void WindowList::SetMinimized(WindowHandle handle, bool minimized) {
  SimWindow* window = Find(handle);
  if (!window) return;
  window->minimized = minimized;
  if (minimized && foreground_ == handle) PassForegroundOn(handle);
}

void WindowList::PassForegroundOn(WindowHandle leaving) {
  foreground_ = 0;
  for (WindowHandle handle : zOrder_) {
    const SimWindow& window = windows_.at(handle);
    if (handle != leaving && window.visible && !window.minimized) {
      foreground_ = handle;
      return;
    }
  }
}

}  // namespace ressona::sim
