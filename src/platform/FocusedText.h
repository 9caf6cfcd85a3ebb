#pragma once
// The object that has the keyboard focus in another application, as the desktop's
// accessibility bus tells it: what kind of object it is and, where it offers one, its text.
// Nothing is typed into the application and the clipboard is not touched. Offsets count
// characters; text is Windows-1252, a character it lacks as '?'. UI thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ressona {

class FocusedText {
 public:
  // A stretch of the text, start included, end not.
  struct Span {
    int start = 0;
    int end = 0;
    bool operator==(const Span&) const = default;
  };

  enum class Role {
    None,          // nothing accessible has the focus, or no accessibility bus answers
    Text,          // an object that offers its text: an editor, an entry, a document
    PasswordText,  // a password field: what is typed there is never spoken
    Terminal,      // a terminal emulator
    Other,         // a button, a list, a menu: nothing to read
  };

  virtual ~FocusedText() = default;

  // Kept from the bus's focus events: answers at once, never waiting on the bus.
  virtual Role FocusedRole() = 0;

  // Each of these asks the focused object and waits at most kAnswerLimitMs for its answer; an
  // object that does not answer in time, or no longer has the focus, gives nullopt (false).
  static constexpr std::uint32_t kAnswerLimitMs = 500;
  // The characters from start to end (end -1: to the end of the text).
  virtual std::optional<std::string> Text(int start, int end) = 0;
  // The whole document the focused object shows: its own text where it holds all of it;
  // nullopt where the application makes each paragraph an object of its own under the
  // document (LibreOffice), which shows only the paragraphs in view.
  virtual std::optional<std::string> DocumentText() = 0;
  virtual std::optional<int> CharacterCount() = 0;
  virtual std::optional<int> Caret() = 0;
  // The first selected stretch; an empty one at the caret when nothing is selected.
  virtual std::optional<Span> Selection() = 0;
  virtual bool MoveCaret(int offset) = 0;

  // What the user does in the focused text object, told from what the bus reports changed in
  // it rather than from keys: on Wayland no program sees another application's keys. Called on
  // the UI thread; nothing is listened for until a listener is set.
  struct Listener {
    // Exactly one character was inserted at the caret (Windows-1252). An insert of more (a
    // paste, a completion) is not typing. A password field tells nothing.
    std::function<void(char character)> typed;
    // A non-empty selection stayed unchanged for kSettleMs: told once, with its stretch.
    std::function<void(Span selection)> selectionSettled;
  };
  static constexpr std::uint32_t kSettleMs = 400;
  // Replaces the listener; an empty one stops the listening.
  virtual void Listen(Listener listener) = 0;
};

}  // namespace ressona
