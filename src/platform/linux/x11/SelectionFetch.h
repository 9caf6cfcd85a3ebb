#pragma once
// One reading of a selection's text that never waits: the request goes out at once, and the
// owner's answer, and each piece of an incremental (INCR) transfer, come back as events that
// the connection's reader hands to Handle. UTF8_STRING is asked for first, STRING when the
// owner refuses it. UI thread.
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

#include "x11/XcbConnection.h"

namespace ressona::linux_ground {

class SelectionFetch {
 public:
  // The text, Windows-1252, up to its first zero byte (as CF_TEXT ends); empty when there is
  // no owner, the owner has no text, or it did not give it all in time.
  using Done = std::function<void(std::string ansi)>;

  // Reads `selection` through a window of its own on x, so that fetches of other selections
  // (or of the same one) on the same connection never take each other's answers.
  SelectionFetch(XcbConnection& x, xcb_atom_t selection);
  SelectionFetch(const SelectionFetch&) = delete;
  SelectionFetch& operator=(const SelectionFetch&) = delete;

  // Asks the owner; done is called once, from Handle or, when `patience` passes first, from a
  // timer of the UI thread's loop. A fetch still pending is dropped without its done.
  void Start(std::chrono::milliseconds patience, Done done);
  // Drops the pending fetch, if any, without calling its done; an answer that comes later is
  // ignored.
  void Cancel();
  bool Pending() const { return static_cast<bool>(done_); }
  std::chrono::steady_clock::time_point Deadline() const { return deadline_; }
  // Takes an event of the connection: true when it belonged to the pending fetch.
  bool Handle(const xcb_generic_event_t& event);

 private:
  enum class Stage { kIdle, kAnswer, kPieces };
  void Ask(xcb_atom_t target);
  bool TakeAnswer(const xcb_selection_notify_event_t& notify);
  bool TakePiece(const xcb_property_notify_event_t& change);
  void Finish(const std::string& bytes);

  XcbConnection& x_;
  xcb_atom_t selection_;
  xcb_window_t requestor_;
  // Fetches take turns with two properties: a slow owner's late answer to the fetch before
  // names the other one, and is not taken for this fetch's answer.
  xcb_atom_t properties_[2];
  xcb_atom_t property_;
  xcb_atom_t utf8_;
  xcb_atom_t incr_;
  Stage stage_ = Stage::kIdle;
  xcb_atom_t target_ = XCB_ATOM_NONE;
  std::string pieces_;
  Done done_;
  std::chrono::steady_clock::time_point deadline_;
  QTimer patience_;
};

}  // namespace ressona::linux_ground
