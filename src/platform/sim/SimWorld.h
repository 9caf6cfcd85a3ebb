#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Messages.h"
#include "platform/sim/EventQueue.h"
#include "platform/sim/Journal.h"
#include "platform/sim/LibraryRegistry.h"
#include "platform/sim/SimKeyboard.h"
#include "platform/sim/WindowList.h"

namespace ressona::sim {

class FakeUpctv;
class SimEditor;
class SimBusName;
class SimPlatform;

// One simulated desktop: a virtual clock, the windows of other applications, a clipboard with
// its viewer chain, a text editor, the keyboard, run-time libraries and a settings folder.
// One or more copies of the program (SimPlatform) stand on it. Everything runs on the test's
// thread; nothing reads real time. The copies must go before their world.
class SimWorld {
 public:
  explicit SimWorld(std::uint32_t startTick = 0);
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  // --- Clock and driver ---
  // The tick count programs see (GetTickCount): wraps at 2^32.
  std::uint32_t Now() const;
  // Virtual ms since the world was made; never wraps.
  std::uint64_t Elapsed() const { return events_.Elapsed(); }
  // Dispatches, in due-time order then posting order, everything due within the next ms
  // across every copy's loop and the world's own actions, then sets the clock to start + ms.
  void RunFor(std::uint32_t ms);
  // Dispatches until nothing but periodic timers is queued: what is due now, and every
  // non-timer event in the future (timer ticks before it included), advancing the clock to each.
  void RunUntilIdle();
  // Moves the clock without dispatching anything.
  void AdvanceClock(std::uint32_t ms);
  // The simulated user does action at now + delayMs. Any loop that runs then dispatches it,
  // a modal dialog's loop as well as the driver.
  void After(std::uint32_t delayMs, std::function<void()> action);

  Journal& journal() { return journal_; }
  // The Windows directory's stand-in: a fresh temporary folder, removed with the world.
  const std::filesystem::path& SettingsFolder() const { return settingsFolder_; }

  // --- Desktop ---
  // Another application's top-level window, shown; it goes to the front of the z-order but
  // takes the foreground only through SetForeground.
  WindowHandle AddWindow(std::string caption, std::string className = "");
  void RemoveWindow(WindowHandle window);
  void SetCaption(WindowHandle window, std::string caption);
  // The window's class (WM_CLASS on X11): which application it is, a terminal for instance.
  void SetClassName(WindowHandle window, std::string className);
  // Windows-1252; empty for a window that is gone.
  std::string Caption(WindowHandle window) const;
  std::string ClassName(WindowHandle window) const;
  // Every top-level window, ours and the others', front (newest) first, shown or hidden.
  std::vector<WindowHandle> Windows() const { return windows_.ZOrder(); }
  bool Exists(WindowHandle window) const;
  bool IsMinimized(WindowHandle window) const;
  bool IsVisible(WindowHandle window) const;
  WindowHandle Foreground() const { return windows_.Foreground(); }
  // The user activates a window: it goes to the front and takes the foreground.
  void SetForeground(WindowHandle window);
  // ShowWindow(SW_RESTORE): the window is no longer minimised.
  void Restore(WindowHandle window);
  // SendMessage: runs the window's handler inside this call; 0 when the window is gone.
  std::intptr_t SendMessage(WindowHandle target, const Message& message);
  // Whether the hook and injected keys reach only some applications (a Wayland session).
  bool SomeApplicationsOutOfReach() const { return someOutOfReach_; }
  void SetSomeApplicationsOutOfReach(bool outOfReach) { someOutOfReach_ = outOfReach; }
  // PostMessage: the window's copy dispatches it through its loop; dropped when the window
  // belongs to no copy or is gone by then.
  void PostMessage(WindowHandle target, const Message& message);

  // --- Clipboard ---
  // Another application puts text (Windows-1252) on the clipboard; the head viewer is told.
  void SetClipboardText(std::string ansi);
  std::string ClipboardText() const { return clipboardText_; }
  // The PRIMARY selection: what the user selected last, anywhere; nobody is told of a change.
  void SetPrimaryText(std::string ansi) { primaryText_ = std::move(ansi); }
  std::string PrimaryText() const { return primaryText_; }
  // The editor copies: the text is on the clipboard at once, and the head viewer is told
  // through the loop, as a viewer hears of another application's copy once it dispatches.
  void CopyFromEditor(std::string ansi);
  // A well-behaved viewer window of another application joins the chain: it forwards what
  // it gets and counts the WM_DRAWCLIPBOARD notifications it received.
  WindowHandle AddClipboardViewer();
  // That viewer leaves the chain (ChangeClipboardChain) and its window closes.
  void RemoveClipboardViewer(WindowHandle viewer);
  int ViewerNotifications(WindowHandle viewer) const;
  // The head of the viewer chain; 0 when nobody watches.
  WindowHandle ClipboardViewer() const { return clipboardHead_; }
  // SetClipboardViewer / ChangeClipboardChain, for the copies' clipboards.
  WindowHandle JoinClipboardChain(WindowHandle viewer);
  bool ChangeClipboardChain(WindowHandle remove, WindowHandle next);

  // --- The text editor ("Document - Editor"), made and brought to the foreground at first use ---
  SimEditor& editor();

  // --- Keyboard ---
  // Every injected key event, in order: "Ctrl down", "Insert up", "VK 0x41 down".
  const std::vector<std::string>& KeyEvents() const { return keyboard_.Events(); }
  void ClearKeyEvents() { keyboard_.ClearEvents(); }
  void SetNumLock(bool on) { keyboard_.SetNumLock(on); }
  bool NumLock() const { return keyboard_.NumLock(); }
  // keybd_event from a copy: recorded, and obeyed by the editor when it is the foreground window.
  void InjectKey(std::uint8_t vk, std::uint32_t flags);
  SimKeyboard& keyboard() { return keyboard_; }

  // --- The user at the keyboard and mouse ---
  // For each copy whose keyboard hook is set, the hook library posts WM_HOOK (wParam = vk) to
  // the window named in Ressona.ini [LlibreriaRessona] "HANDLE FINESTRA" at this moment.
  void PressKey(std::uint8_t vk);
  // The same for the mouse hook, with wParam = WM_LBUTTONUP.
  void ReleaseLeftButton();

  // --- Run-time libraries (LoadLibrary) ---
  // Names match case-insensitively. handle 0: one is allocated (>= 0x10000).
  void RegisterLibrary(std::string name, std::map<std::string, void*> exports, ModuleHandle handle = 0);
  void UnregisterLibrary(std::string_view name) { libraries_.Unregister(name); }
  void SetLoadFails(std::string_view name, bool fails) { libraries_.SetLoadFails(name, fails); }
  // The n-th load (1-based) of that library and every later one fail.
  void SetLoadFailsFrom(std::string_view name, int n) { libraries_.SetLoadFailsFrom(name, n); }
  // Load attempts, failed ones included; and frees.
  int LoadCount(std::string_view name) const { return libraries_.LoadCount(name); }
  int FreeCount(std::string_view name) const { return libraries_.FreeCount(name); }
  LibraryRegistry& libraries() { return libraries_; }

  // --- The start lock ---
  // The copy that holds it; empty when it is free.
  const std::string& StartLockHolder() const { return startLockHolder_; }
  void SetStartLockHolder(std::string copyName) { startLockHolder_ = std::move(copyName); }

  // --- The session bus ---
  // The copy that owns the program's name on it; null when none does.
  SimBusName* BusNameOwner() const { return busNameOwner_; }
  void SetBusNameOwner(SimBusName* owner) { busNameOwner_ = owner; }

  // --- For the copies' ground pieces ---
  EventQueue& events() { return events_; }
  WindowList& windows() { return windows_; }
  void AddCopy(SimPlatform& copy);
  void RemoveCopy(SimPlatform& copy);

 private:
  friend class FakeUpctv;
  struct ForeignViewer {
    WindowHandle next = 0;
    int notifications = 0;
  };
  void NotifyClipboardViewer();
  void PostToHookWindows(bool keyboard, std::uintptr_t wParam);
  std::intptr_t ForeignViewerMessage(WindowHandle self, const Message& message);

  EventQueue events_;
  std::uint32_t startTick_;
  Journal journal_;
  std::filesystem::path settingsFolder_;
  WindowList windows_;
  SimKeyboard keyboard_;
  LibraryRegistry libraries_;
  std::string clipboardText_;
  std::string primaryText_;
  WindowHandle clipboardHead_ = 0;
  std::map<WindowHandle, ForeignViewer> foreignViewers_;
  std::unique_ptr<SimEditor> editor_;
  bool someOutOfReach_ = false;
  std::string startLockHolder_;
  SimBusName* busNameOwner_ = nullptr;
  std::vector<SimPlatform*> copies_;
  std::unique_ptr<FakeUpctv> upctv_;
};

}  // namespace ressona::sim
