#pragma once
#include <optional>

#include "Moment.h"

struct _XDisplay;

namespace ressona::latency {

// Sees every change of the CLIPBOARD selection's owner, through XFixes on a connection of its
// own: each copy in an application takes the selection anew, even from itself.
class ClipboardOwner {
 public:
  // Throws std::runtime_error when DISPLAY does not answer or has no XFixes.
  ClipboardOwner();
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  // Forgets the changes so far.
  void Drain();
  // The moment the next change was read, or nullopt after `limit`.
  std::optional<Instant> WaitForChange(Duration limit);

 private:
  _XDisplay* display_ = nullptr;
  int eventBase_ = 0;
};

}  // namespace ressona::latency
