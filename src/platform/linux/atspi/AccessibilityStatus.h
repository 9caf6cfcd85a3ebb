#pragma once
#include <dbus/dbus.h>

#include <functional>

namespace ressona::linux_ground {

// Sets org.a11y.Status IsEnabled on the session bus's accessibility launcher (org.a11y.Bus),
// which Qt and Firefox wait for before they show their objects on the accessibility bus. The
// call does not wait: its answer comes on GLib's default main context (Qt's UI thread).
class AccessibilityStatus {
 public:
  // The launcher's answer. NoAnswer: it did not answer in time (it hangs, or takes that long to
  // start); Refused: an error came back, such as no launcher installed.
  enum class Answer { Enabled, Refused, NoAnswer };

  // Asks at once. Without a session bus nothing is asked (Started() is false) and `done`
  // never runs; otherwise `done` runs once, on the UI thread, unless this is destroyed first.
  explicit AccessibilityStatus(std::function<void(Answer)> done);
  ~AccessibilityStatus();
  AccessibilityStatus(const AccessibilityStatus&) = delete;
  AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;

  bool Started() const { return pending_ != nullptr; }

 private:
  static void OnReply(DBusPendingCall* pending, void* self);

  std::function<void(Answer)> done_;
  DBusConnection* session_ = nullptr;
  DBusPendingCall* pending_ = nullptr;
};

}  // namespace ressona::linux_ground
