#pragma once
#include <memory>

#include "platform/FocusedText.h"

namespace ressona::linux_ground {

// What has the keyboard focus in another application, read through the accessibility bus
// (AT-SPI 2, libatspi). At start it sets org.a11y.Status IsEnabled on the session bus, which
// toolkits such as Qt wait for before they show their objects, then connects and finds the
// focused object of the active window; from then on the bus's focus events keep the role.
// Without a session bus or an accessibility bus the role stays None. Our own windows' events
// are let pass (their objects answer on this very thread, which would be waiting): another
// application's window:deactivate is what leaves nothing focused when ours take the keyboard.
// Our own objects are told by the process they belong to, so nothing here needs X11: it reads
// Wayland clients just the same.
//
// While the program listens, the focused object's inserts (object:text-changed:insert) and
// selection changes (object:text-selection-changed) tell the typing and the settled
// selection. A one-character insert is typing when the text holds that character where the
// event says it went (or one on, as GTK 4.8 tells it) and before the caret. The settled
// selection waits kSettleMs on a GLib timeout.
//
// Everything runs on the UI thread, on GLib's default main context, which Qt's loop runs.
// libatspi opens its connection to each application on that context whatever context it is
// given, so a thread of its own would race the UI thread on those connections. Instead every
// call to an application is made with libatspi's timeout taken from what is left of one
// allowance (FocusedText::kAnswerLimitMs, AtspiAllowance): a question, a focus event or the
// start's search costs the UI thread at most that, however slow or stopped the application.
// Only connecting to the session and accessibility buses at start and the bus daemon's answer
// to whose process an object belongs are not bounded: those are the desktop's own daemons.
//
// libatspi connects once per process: every one made in a process reads the bus the first
// found. Make one at a time.
class AtspiFocusedText : public FocusedText {
 public:
  AtspiFocusedText();
  ~AtspiFocusedText() override;
  AtspiFocusedText(const AtspiFocusedText&) = delete;
  AtspiFocusedText& operator=(const AtspiFocusedText&) = delete;

  Role FocusedRole() override;
  std::optional<std::string> Text(int start, int end) override;
  std::optional<std::string> DocumentText() override;
  std::optional<int> CharacterCount() override;
  std::optional<int> Caret() override;
  std::optional<Span> Selection() override;
  bool MoveCaret(int offset) override;
  void Listen(Listener listener) override;

 private:
  class Bus;
  std::unique_ptr<Bus> bus_;
};

}  // namespace ressona::linux_ground
