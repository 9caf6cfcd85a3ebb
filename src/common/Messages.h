#pragma once
// Window message numbers and the few other Windows constants the program uses.
#include <cstdint>

namespace ressona {

using WindowHandle = std::uint64_t;  // 0 = no window
using ModuleHandle = std::uintptr_t; // a loaded library; below 32 = not loaded

struct Message {
  std::uint32_t msg = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

constexpr std::uint32_t WM_USER = 0x0400;
constexpr std::uint32_t WM_HOOK = WM_USER + 5;  // from the hook library: a key code or WM_LBUTTONUP
// A hot key's action asked for over the session bus (wParam: its HotKeyAction); only the
// copy's own bus answer sends it, never another process.
constexpr std::uint32_t WM_BUSACTION = WM_USER + 6;
constexpr std::uint32_t WM_LBUTTONUP = 514;
constexpr std::uint32_t WM_DRAWCLIPBOARD = 0x0308;
constexpr std::uint32_t WM_CHANGECBCHAIN = 0x030D;

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_RESTORE = 9;

}  // namespace ressona
