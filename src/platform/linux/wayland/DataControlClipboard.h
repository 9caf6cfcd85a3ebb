#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clipboard.h"
#include "platform/EventLoop.h"
#include "wayland/DataControlDevice.h"
#include "wayland/PipeFetch.h"
#include "x11/WindowMessages.h"

namespace ressona::linux_ground {

// The clipboard of a Wayland session as the compositor's data-control protocol shows it
// (DataControlDevice): every application's copy, Wayland and X11 alike, without a window or
// the keyboard focus. As the X11 clipboard does, it fetches each new owner's text without
// making the UI thread wait and hands WM_DRAWCLIPBOARD to the viewer once the text is in hand
// or a second has passed (then the text is empty); changes that come while a fetch waits make
// one fetch more, not a queue. There is no viewer chain. UI thread.
class DataControlClipboard : public Clipboard {
 public:
  // ours delivers WM_DRAWCLIPBOARD to the viewer; loop carries the notifications. Nothing
  // when the session's compositor offers no data-control (or none answers).
  static std::unique_ptr<DataControlClipboard> Open(WindowMessages& ours, EventLoop& loop);
  ~DataControlClipboard() override;
  DataControlClipboard(const DataControlClipboard&) = delete;
  DataControlClipboard& operator=(const DataControlClipboard&) = delete;

  // Starts watching for viewer and returns 0 (no next viewer); one WM_DRAWCLIPBOARD reaches
  // viewer before this returns.
  WindowHandle SetViewer(WindowHandle viewer) override;
  // Stops watching when remove is the viewer.
  bool ChangeChain(WindowHandle remove, WindowHandle next) override;
  // While the viewer handles a later WM_DRAWCLIPBOARD: the text fetched for that change, at
  // once. Otherwise it waits at most a second for the owner. Empty when nothing holds the
  // clipboard or its owner offers no text.
  std::string GetText() override;
  // Our own copy, served from the device's thread: a change to the viewer, as any copy is.
  void SetText(const std::string& text) override;
  std::string GetPrimaryText() override;
  bool SeesEveryCopy() override { return true; }

 private:
  DataControlClipboard(WindowMessages& ours, EventLoop& loop);
  // UI thread, from the loop: the clipboard has a new owner.
  void Changed();
  void Fetch();
  void Fetched(const std::string& ansi);
  // The text of `which` now, waiting at most a second for its owner.
  std::string ReadNow(Selection which);

  WindowMessages& ours_;
  EventLoop& loop_;
  WindowHandle viewer_ = 0;
  std::optional<std::string> ownText_;  // Windows-1252, while our copy holds the clipboard
  // The text fetched for the change whose WM_DRAWCLIPBOARD is being handled.
  std::optional<std::string> changeText_;
  std::unique_ptr<PipeFetch> changeFetch_;
  // From a fetch's start until its text has been handed over.
  bool busy_ = false;
  // A change came while busy.
  bool again_ = false;
  // Tasks still queued on the loop hold it weakly: they do nothing once the clipboard is gone.
  std::shared_ptr<DataControlClipboard*> self_ = std::make_shared<DataControlClipboard*>(this);
  // Last: its thread, which posts changes, ends before anything else here goes.
  std::unique_ptr<DataControlDevice> device_;
};

}  // namespace ressona::linux_ground
