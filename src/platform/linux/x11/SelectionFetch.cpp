#include "x11/SelectionFetch.h"

#include <utility>

#include "common/Text.h"
#include "x11/TextProperty.h"

namespace ressona::linux_ground {

namespace {

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

SelectionFetch::SelectionFetch(XcbConnection& x, xcb_atom_t selection)
    : x_(x),
      selection_(selection),
      requestor_(x.CreateHelperWindow(XCB_EVENT_MASK_PROPERTY_CHANGE)),
      // Interned now, so that no later step waits for the server but to read what came.
      properties_{x.Atom("_RESSONA_SELECTION"), x.Atom("_RESSONA_SELECTION_NEXT")},
      property_(properties_[0]),
      utf8_(x.Atom("UTF8_STRING")),
      incr_(x.Atom("INCR")) {
  patience_.setSingleShot(true);
  // UI thread: the owner has not given its text in time.
  QObject::connect(&patience_, &QTimer::timeout, [this] { Finish({}); });
}

void SelectionFetch::Start(std::chrono::milliseconds patience, Done done) {
  done_ = std::move(done);
  property_ = property_ == properties_[0] ? properties_[1] : properties_[0];
  deadline_ = std::chrono::steady_clock::now() + patience;
  patience_.start(patience);
  Ask(utf8_);
}

void SelectionFetch::Cancel() {
  patience_.stop();
  stage_ = Stage::kIdle;
  done_ = nullptr;
}

void SelectionFetch::Ask(xcb_atom_t target) {
  stage_ = Stage::kAnswer;
  target_ = target;
  pieces_.clear();
  xcb_delete_property(x_.get(), requestor_, property_);
  // Without an owner the server answers at once, with no property.
  xcb_convert_selection(x_.get(), requestor_, selection_, target, property_, XCB_CURRENT_TIME);
  xcb_flush(x_.get());
}

bool SelectionFetch::Handle(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7F) {
    case XCB_SELECTION_NOTIFY:
      return stage_ == Stage::kAnswer &&
             TakeAnswer(reinterpret_cast<const xcb_selection_notify_event_t&>(event));
    case XCB_PROPERTY_NOTIFY:
      return stage_ == Stage::kPieces &&
             TakePiece(reinterpret_cast<const xcb_property_notify_event_t&>(event));
    default:
      return false;
  }
}

bool SelectionFetch::TakeAnswer(const xcb_selection_notify_event_t& notify) {
  if (notify.requestor != requestor_ || notify.selection != selection_ ||
      notify.target != target_ ||
      (notify.property != XCB_ATOM_NONE && notify.property != property_)) {
    return false;
  }
  std::optional<XProperty> value;
  if (notify.property != XCB_ATOM_NONE) value = x_.GetProperty(requestor_, property_, true);
  if (!value) {
    // Refused: an old owner may still give Latin-1.
    if (target_ == utf8_) {
      Ask(XCB_ATOM_STRING);
    } else {
      Finish({});
    }
  } else if (value->type == incr_) {
    // Deleting the property (just done) asked for the first piece; each piece is a new value
    // of the property, and an empty one ends the text.
    stage_ = Stage::kPieces;
  } else {
    Finish(value->bytes);
  }
  return true;
}

bool SelectionFetch::TakePiece(const xcb_property_notify_event_t& change) {
  if (change.window != requestor_ || change.atom != property_ ||
      change.state != XCB_PROPERTY_NEW_VALUE) {
    return false;
  }
  std::optional<XProperty> piece = x_.GetProperty(requestor_, property_, true);
  if (!piece || piece->bytes.empty()) {
    Finish(pieces_);
  } else {
    pieces_ += piece->bytes;
  }
  return true;
}

void SelectionFetch::Finish(const std::string& bytes) {
  std::string ansi;
  if (!bytes.empty()) {
    ansi = target_ == utf8_ ? Utf8ToAnsi(UpToZero(bytes))
                            : Utf8ToAnsi(Latin1ToUtf8(UpToZero(bytes)));
  }
  Done done = std::move(done_);
  Cancel();
  if (done) done(std::move(ansi));
}

}  // namespace ressona::linux_ground
