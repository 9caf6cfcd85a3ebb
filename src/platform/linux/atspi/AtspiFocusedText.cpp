#include "AtspiFocusedText.h"

#include <atspi/atspi.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "AccessibilityStatus.h"
#include "AtspiAllowance.h"
#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

constexpr std::chrono::milliseconds kAllowance(FocusedText::kAnswerLimitMs);
constexpr const char* kFocused = "object:state-changed:focused";
constexpr const char* kActivate = "window:activate";
constexpr const char* kDeactivate = "window:deactivate";
// GTK 4 tells a window's activation only this way, and no focus event for what has the focus
// in it when it comes up.
constexpr const char* kActive = "object:state-changed:active";
constexpr const char* kEvents[] = {kFocused, kActivate, kDeactivate, kActive};
// Listened for only while the program listens to what the user does.
constexpr const char* kInserted = "object:text-changed:insert";
constexpr const char* kSelectionChanged = "object:text-selection-changed";
constexpr const char* kUserEvents[] = {kInserted, kSelectionChanged};
constexpr guint kLookAgainMs = 250;
constexpr int kLookAgainTimes = 8;
// An application that starts while we register its listeners may read the registry's list
// before our registration is in it and hear of changes only after: it then tells us nothing,
// not even where its focus is. Registering and dropping a listener for an event we never use
// makes the registry announce a change, so every application reads the list again; these are
// the moments after connecting when that is done, the later ones for a loaded machine.
constexpr guint kRemindAfterMs[] = {1000, 3000, 9000};
constexpr const char* kReminderEvent = "document:page-changed";
// How deep the search for a window's focused object goes; documents nest a few levels.
constexpr int kSearchDepth = 32;

// A reference of our own to an accessible object, released with it.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(AtspiAccessible* held) : held_(held) {}  // takes a reference it was given
  static ObjectRef Share(AtspiAccessible* object) {
    return ObjectRef(object != nullptr ? ATSPI_ACCESSIBLE(g_object_ref(object)) : nullptr);
  }
  ~ObjectRef() { Reset(); }
  ObjectRef(ObjectRef&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
  ObjectRef& operator=(ObjectRef&& other) noexcept {
    if (this != &other) {
      Reset();
      held_ = std::exchange(other.held_, nullptr);
    }
    return *this;
  }
  AtspiAccessible* get() const { return held_; }
  explicit operator bool() const { return held_ != nullptr; }
  void Reset() {
    if (held_ != nullptr) g_object_unref(held_);
    held_ = nullptr;
  }

 private:
  AtspiAccessible* held_ = nullptr;
};

bool Failed(GError*& error) {
  if (error == nullptr) return false;
  g_clear_error(&error);
  return true;
}

bool HasState(AtspiAccessible* object, AtspiStateType state) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  if (states == nullptr) return false;
  const bool has = atspi_state_set_contains(states, state);
  g_object_unref(states);
  return has;
}

bool SameApplication(AtspiAccessible* a, AtspiAccessible* b) {
  return ATSPI_OBJECT(a)->app != nullptr && ATSPI_OBJECT(a)->app == ATSPI_OBJECT(b)->app;
}

bool OffersText(AtspiAccessible* object) {
  AtspiText* text = atspi_accessible_get_text_iface(object);
  if (text == nullptr) return false;
  g_object_unref(text);
  return true;
}

// Whether the object belongs to this process. Our own windows' events are let pass: their
// objects answer on the UI thread, which would be the one waiting for them, and Qt tells of
// them late (a window:activate of ours came after the next application's focus). The question
// goes to the bus daemon, not the application, and is about the process, not an X11 window:
// it holds on Wayland too.
bool IsOurs(AtspiAccessible* object) {
  GError* error = nullptr;
  const guint pid = atspi_accessible_get_process_id(object, &error);
  return !Failed(error) && pid == static_cast<guint>(getpid());
}

std::optional<int> CaretOf(AtspiText* text, AtspiAllowance& allowance) {
  if (!allowance.Arm()) return std::nullopt;
  GError* error = nullptr;
  const gint caret = atspi_text_get_caret_offset(text, &error);
  if (Failed(error) || caret < 0 || allowance.RanOut()) return std::nullopt;
  return caret;
}

// The first selected stretch; an empty one at the caret when nothing is selected.
std::optional<FocusedText::Span> SelectionOf(AtspiText* text, AtspiAllowance& allowance) {
  GError* error = nullptr;
  if (!allowance.Arm()) return std::nullopt;
  const gint selections = atspi_text_get_n_selections(text, &error);
  if (Failed(error) || !allowance.Arm()) return std::nullopt;
  if (selections > 0) {
    AtspiRange* range = atspi_text_get_selection(text, 0, &error);
    if (Failed(error) || range == nullptr) return std::nullopt;
    const FocusedText::Span span{std::min(range->start_offset, range->end_offset),
                                 std::max(range->start_offset, range->end_offset)};
    g_free(range);
    return span;
  }
  const std::optional<int> caret = CaretOf(text, allowance);
  if (!caret) return std::nullopt;
  return FocusedText::Span{*caret, *caret};
}

// Whether the character `inserted` went in before the caret, as typing puts it. The event's
// offset is only where to look, checked against the text: GTK 4.8 tells it short by the
// inserted length. The caret is read again, since the user may have typed on meanwhile.
bool InsertedBeforeCaret(AtspiText* text, const std::string& inserted, int offset,
                         AtspiAllowance& allowance) {
  const std::optional<int> caret = CaretOf(text, allowance);
  if (!caret) return false;
  for (const int at : {offset + 1, offset}) {
    if (at < 0 || at >= *caret || !allowance.Arm()) continue;
    GError* error = nullptr;
    gchar* there = atspi_text_get_text(text, at, at + 1, &error);
    if (Failed(error) || there == nullptr) continue;
    const bool same = inserted == there;
    g_free(there);
    if (same) return true;
  }
  return false;
}

}  // namespace

class AtspiFocusedText::Bus {
 public:
  Bus() : status_([this](AccessibilityStatus::Answer answer) { OnStatus(answer); }) {
    if (!status_.Started()) Connect();
  }

  ~Bus() {
    StopSettling();
    StopLookingAgain();
    if (reminding_ != 0) g_source_remove(reminding_);
    if (reminder_ != nullptr) g_object_unref(reminder_);
    if (listener_ != nullptr) {
      for (const char* type : kEvents) atspi_event_listener_deregister(listener_, type, nullptr);
      if (listening_) {
        for (const char* type : kUserEvents)
          atspi_event_listener_deregister(listener_, type, nullptr);
      }
      g_object_unref(listener_);
    }
  }

  void Listen(Listener listener) {
    user_ = std::move(listener);
    const bool listen = user_.typed || user_.selectionSettled;
    if (listen == listening_) return;
    listening_ = listen;
    if (listener_ == nullptr) return;  // Connect registers them
    if (listen) {
      RegisterUserEvents();
    } else {
      StopSettling();
      for (const char* type : kUserEvents) atspi_event_listener_deregister(listener_, type, nullptr);
    }
  }

  Role FocusedRole() const { return role_; }

  // Whether the focused object is one paragraph of a document that makes each paragraph an
  // object of its own (LibreOffice: paragraphs under a "document text"); nothing when it does
  // not answer in time.
  std::optional<bool> InParagraphDocument() {
    if (!focused_) return std::nullopt;
    ObjectRef object = ObjectRef::Share(focused_.get());
    std::optional<bool> answer;
    {
      Busy busy(*this);
      AtspiAllowance allowance(kAllowance);
      GError* error = nullptr;
      if (allowance.Arm()) {
        ObjectRef parent(atspi_accessible_get_parent(object.get(), &error));
        if (Failed(error)) {
          answer = std::nullopt;
        } else if (!parent) {
          answer = false;
        } else if (allowance.Arm()) {
          const AtspiRole role = atspi_accessible_get_role(parent.get(), &error);
          if (!Failed(error) && !allowance.RanOut()) answer = role == ATSPI_ROLE_DOCUMENT_TEXT;
        }
      }
    }
    TakeWaitingEvents();
    return answer;
  }

  // Asks the focused object's text interface within one allowance; nothing when no object
  // with text has the focus or it does not answer in time.
  template <typename Answer>
  std::optional<Answer> Ask(const std::function<std::optional<Answer>(AtspiText*, AtspiAllowance&)>&
                                question) {
    if (!focused_) return std::nullopt;
    // Focus events that come while we wait change focused_: hold on to the object asked.
    ObjectRef object = ObjectRef::Share(focused_.get());
    std::optional<Answer> answer;
    {
      Busy busy(*this);
      AtspiAllowance allowance(kAllowance);
      if (allowance.Arm()) {
        AtspiText* text = atspi_accessible_get_text_iface(object.get());
        if (text != nullptr) {
          answer = question(text, allowance);
          g_object_unref(text);
        }
      }
    }
    TakeWaitingEvents();
    return answer;
  }

 private:
  enum class Kind {
    Focused,
    Unfocused,
    Activated,
    Deactivated,
    LookAgain,
    Remind,
    Inserted,
    Selected,
    Settled
  };
  struct Event {
    Kind kind;
    ObjectRef source;
    std::string inserted;  // UTF-8, for Inserted
    int offset = 0;        // where the event says it went, for Inserted
  };

  // Marks a chain of calls under way: libatspi hands over the events it has received while a
  // call waits, and those wait in turn until the chain is done.
  class Busy {
   public:
    explicit Busy(Bus& bus) : bus_(bus) { ++bus_.busy_; }
    ~Busy() { --bus_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    Bus& bus_;
  };

  // UI thread.
  void OnStatus(AccessibilityStatus::Answer answer) {
    // A launcher that does not answer would hold libatspi's own first call for its full
    // default timeout.
    if (answer != AccessibilityStatus::Answer::NoAnswer) Connect();
  }

  void Connect() {
    // libatspi cannot connect again once it has let go (its tables stay behind), so the
    // process keeps its connection, and the bus it found first, to the end.
    static const bool connected = atspi_init() <= 1;
    if (!connected) return;
    AtspiAllowance allowance(kAllowance);
    listener_ = atspi_event_listener_new(&Bus::OnEvent, this, nullptr);
    for (const char* type : kEvents) {
      allowance.Arm();
      atspi_event_listener_register(listener_, type, nullptr);
    }
    if (listening_) RegisterUserEvents();
    FindFocusAtStart();
    RemindLater();
  }

  void RemindLater() {
    if (remindersSent_ == std::size(kRemindAfterMs)) return;
    const guint after = kRemindAfterMs[remindersSent_] -
                        (remindersSent_ == 0 ? 0 : kRemindAfterMs[remindersSent_ - 1]);
    reminding_ = g_timeout_add(after, &Bus::OnRemind, this);
  }

  // UI thread: a GLib timeout on the default main context.
  static gboolean OnRemind(void* self) {
    auto* bus = static_cast<Bus*>(self);
    bus->reminding_ = 0;
    ++bus->remindersSent_;
    bus->waiting_.push_back(Event{Kind::Remind, {}, {}, 0});
    bus->TakeWaitingEvents();
    bus->RemindLater();
    return G_SOURCE_REMOVE;
  }

  // A focus taken while an application did not know of us is looked for on the desktop.
  void RemindApplications(AtspiAllowance& allowance) {
    if (reminder_ == nullptr) reminder_ = atspi_event_listener_new(&Bus::Ignore, nullptr, nullptr);
    if (allowance.Arm()) atspi_event_listener_register(reminder_, kReminderEvent, nullptr);
    if (allowance.Arm()) atspi_event_listener_deregister(reminder_, kReminderEvent, nullptr);
    if (!focused_) TakeSearch(FocusedOnDesktop(allowance), allowance, kLookAgainTimes);
  }

  static void Ignore(AtspiEvent*, void*) {}

  void RegisterUserEvents() {
    AtspiAllowance allowance(kAllowance);
    for (const char* type : kUserEvents) {
      allowance.Arm();
      atspi_event_listener_register(listener_, type, nullptr);
    }
  }

  // A focus that predates us sends no event: look for the active window's focused object.
  void FindFocusAtStart() {
    {
      Busy busy(*this);
      AtspiAllowance allowance(kAllowance);
      TakeSearch(FocusedOnDesktop(allowance), allowance, kLookAgainTimes);
    }
    TakeWaitingEvents();
  }

  // Toolkits mark more than one object focused: LibreOffice its document's panel and the
  // paragraph with the caret inside it, Qt a text box and its viewport. The deepest focused
  // object that offers text is the one; failing that, the deepest focused one. `cut`: the
  // allowance ran out before the search was done.
  struct Found {
    ObjectRef window;
    ObjectRef readable;
    ObjectRef deepest;
    bool cut = false;

    ObjectRef Best() const {
      return ObjectRef::Share(readable ? readable.get() : deepest.get());
    }
  };

  // The focused object of whichever application's window is active.
  static Found FocusedOnDesktop(AtspiAllowance& allowance) {
    ObjectRef desktop(atspi_get_desktop(0));
    GError* error = nullptr;
    int applications = 0;
    if (desktop && allowance.Arm())
      applications = atspi_accessible_get_child_count(desktop.get(), &error);
    if (Failed(error)) applications = 0;
    Found found;
    for (int a = 0; a < applications && !found.Best() && allowance.Arm(); ++a) {
      ObjectRef application(atspi_accessible_get_child_at_index(desktop.get(), a, &error));
      if (Failed(error) || !application || IsOurs(application.get())) continue;
      Found active = FocusedInActiveWindow(application.get(), allowance);
      if (active.window) found = std::move(active);
    }
    return found;
  }

  // Takes what a search of a window found. A search cut short by the allowance (a loaded
  // machine, an application busy starting) is not the last word on the window, nor is a
  // window with nothing focused yet (GTK 4 tells a new window active before its objects are
  // on the bus): the window is looked at again, at most `looksLeft` times, kLookAgainMs apart,
  // until a focused object is found whole or another focus comes.
  void TakeSearch(Found found, AtspiAllowance& allowance, int looksLeft) {
    ObjectRef best = found.Best();
    const bool any = static_cast<bool>(best);
    if (any) SetFocus(std::move(best), allowance);
    const bool cut = found.cut || !allowance.Arm();
    if ((any && !cut) || !found.window) return;
    StopLookingAgain();
    lookAgainAt_ = std::move(found.window);
    lookAgainLeft_ = looksLeft;
    LookAgainLater();
  }

  void LookAgainLater() {
    if (lookAgainLeft_ == 0) return;
    --lookAgainLeft_;
    lookingAgain_ = g_timeout_add(kLookAgainMs, &Bus::OnLookAgain, this);
  }

  void StopLookingAgain() {
    if (lookingAgain_ != 0) g_source_remove(lookingAgain_);
    lookingAgain_ = 0;
    lookAgainAt_.Reset();
  }

  // UI thread: a GLib timeout on the default main context.
  static gboolean OnLookAgain(void* self) {
    auto* bus = static_cast<Bus*>(self);
    bus->lookingAgain_ = 0;
    bus->waiting_.push_back(
        Event{Kind::LookAgain, ObjectRef::Share(bus->lookAgainAt_.get()), {}, 0});
    bus->TakeWaitingEvents();
    return G_SOURCE_REMOVE;
  }

  static Found FocusedInActiveWindow(AtspiAccessible* application, AtspiAllowance& allowance) {
    GError* error = nullptr;
    const int windows = atspi_accessible_get_child_count(application, &error);
    if (Failed(error)) return {};
    for (int w = 0; w < windows && allowance.Arm(); ++w) {
      ObjectRef window(atspi_accessible_get_child_at_index(application, w, &error));
      if (Failed(error) || !window) continue;
      if (allowance.Arm() && HasState(window.get(), ATSPI_STATE_ACTIVE))
        return FocusedWithin(window.get(), allowance);
    }
    return {};
  }

  static Found FocusedWithin(AtspiAccessible* window, AtspiAllowance& allowance) {
    Found found;
    found.window = ObjectRef::Share(window);
    Search(window, allowance, kSearchDepth, found);
    return found;
  }

  // Children before their parent, so the deepest comes first.
  static void Search(AtspiAccessible* object, AtspiAllowance& allowance, int depth,
                     Found& found) {
    if (!allowance.Arm()) {
      found.cut = true;
      return;
    }
    const bool focused = HasState(object, ATSPI_STATE_FOCUSED);
    if (depth > 0 && allowance.Arm()) {
      GError* error = nullptr;
      int children = atspi_accessible_get_child_count(object, &error);
      if (Failed(error)) children = 0;
      for (int c = 0; c < children && !found.readable && allowance.Arm(); ++c) {
        ObjectRef child(atspi_accessible_get_child_at_index(object, c, &error));
        if (Failed(error) || !child) continue;
        Search(child.get(), allowance, depth - 1, found);
      }
    }
    if (!focused || found.readable) return;
    if (!found.deepest) found.deepest = ObjectRef::Share(object);
    if (allowance.Arm() && OffersText(object)) found.readable = ObjectRef::Share(object);
  }

  // UI thread: libatspi hands events over from GLib's default main context.
  static void OnEvent(AtspiEvent* event, void* self) {
    auto* bus = static_cast<Bus*>(self);
    const std::string_view type = event->type;
    Kind kind;
    if (type.starts_with(kFocused))
      kind = event->detail1 != 0 ? Kind::Focused : Kind::Unfocused;
    else if (type.starts_with(kActivate))
      kind = Kind::Activated;
    else if (type.starts_with(kActive) && event->detail1 != 0)
      kind = Kind::Activated;
    else if (type.starts_with(kDeactivate))
      kind = Kind::Deactivated;
    else if (type.starts_with(kInserted))
      kind = Kind::Inserted;
    else if (type.starts_with(kSelectionChanged))
      kind = Kind::Selected;
    else
      return;
    std::string inserted;
    if (kind == Kind::Inserted && G_VALUE_HOLDS_STRING(&event->any_data)) {
      const gchar* string = g_value_get_string(&event->any_data);
      if (string != nullptr) inserted = string;
    }
    bus->waiting_.push_back(
        Event{kind, ObjectRef::Share(event->source), std::move(inserted), event->detail1});
    bus->TakeWaitingEvents();
  }

  // UI thread: a GLib timeout on the default main context.
  static gboolean OnSettled(void* self) {
    auto* bus = static_cast<Bus*>(self);
    bus->settling_ = 0;
    bus->waiting_.push_back(Event{Kind::Settled, ObjectRef::Share(bus->focused_.get()), {}, 0});
    bus->TakeWaitingEvents();
    return G_SOURCE_REMOVE;
  }

  void StopSettling() {
    if (settling_ != 0) g_source_remove(settling_);
    settling_ = 0;
  }

  // The listener is told once the chain of calls is done: it may well ask in turn.
  void TakeWaitingEvents() {
    if (busy_ > 0) return;
    while (!waiting_.empty()) {
      Event event = std::move(waiting_.front());
      waiting_.pop_front();
      std::function<void()> tell;
      {
        Busy busy(*this);
        AtspiAllowance allowance(kAllowance);
        tell = Follow(event, allowance);
      }
      if (tell) tell();
    }
  }

  // What the listener is to be told of the event, if anything.
  std::function<void()> Follow(Event& event, AtspiAllowance& allowance) {
    AtspiAccessible* source = event.source.get();
    switch (event.kind) {
      case Kind::Focused:
        if (!IsOurs(source)) SetFocus(std::move(event.source), allowance);
        break;
      case Kind::Unfocused:
        if (source == focused_.get()) Clear();
        break;
      case Kind::Activated:
        // The window's own focus event may already have come, or come next: only a focused
        // object found replaces it.
        if (!IsOurs(source))
          TakeSearch(FocusedWithin(source, allowance), allowance, kLookAgainTimes);
        break;
      case Kind::LookAgain:
        if (source != nullptr && source == lookAgainAt_.get())
          TakeSearch(FocusedWithin(source, allowance), allowance, lookAgainLeft_);
        break;
      case Kind::Remind:
        RemindApplications(allowance);
        break;
      case Kind::Deactivated:
        // Another application, accessible or not (our own windows included), takes the
        // keyboard.
        if (focused_ && SameApplication(source, focused_.get())) Clear();
        break;
      case Kind::Inserted:
        if (ReportsUser(source) && user_.typed) return Typed(event, allowance);
        break;
      case Kind::Selected:
        if (ReportsUser(source) && user_.selectionSettled) {
          StopSettling();
          settling_ = g_timeout_add(kSettleMs, &Bus::OnSettled, this);
        }
        break;
      case Kind::Settled:
        if (ReportsUser(source) && user_.selectionSettled) return Settled(allowance);
        break;
    }
    return {};
  }

  // Only the focused object's own changes tell what the user does, and a password field's
  // never do. The focused object is never one of ours.
  bool ReportsUser(AtspiAccessible* source) const {
    return source != nullptr && source == focused_.get() && role_ == Role::Text;
  }

  std::function<void()> Typed(const Event& event, AtspiAllowance& allowance) {
    if (g_utf8_strlen(event.inserted.c_str(), -1) != 1) return {};
    AtspiText* text = atspi_accessible_get_text_iface(event.source.get());
    if (text == nullptr) return {};
    const bool atCaret = InsertedBeforeCaret(text, event.inserted, event.offset, allowance);
    g_object_unref(text);
    if (!atCaret) return {};
    const char character = Utf8ToAnsi(event.inserted).front();
    return [this, character] {
      if (user_.typed) user_.typed(character);
    };
  }

  // A selection is told once: again only after it changed or was emptied in between.
  std::function<void()> Settled(AtspiAllowance& allowance) {
    AtspiText* text = atspi_accessible_get_text_iface(focused_.get());
    if (text == nullptr) return {};
    const std::optional<Span> span = SelectionOf(text, allowance);
    g_object_unref(text);
    if (!span) return {};
    if (span->start == span->end) {
      lastSettled_.reset();
      return {};
    }
    if (span == lastSettled_) return {};
    lastSettled_ = span;
    return [this, settled = *span] {
      if (user_.selectionSettled) user_.selectionSettled(settled);
    };
  }

  // Toolkits tell the same object focused more than once: only another one forgets the
  // selection.
  void SetFocus(ObjectRef object, AtspiAllowance& allowance) {
    StopLookingAgain();
    role_ = RoleOf(object.get(), allowance);
    if (object.get() != focused_.get()) ForgetSelection();
    focused_ = std::move(object);
  }

  void Clear() {
    StopLookingAgain();
    focused_.Reset();
    role_ = Role::None;
    ForgetSelection();
  }

  void ForgetSelection() {
    StopSettling();
    lastSettled_.reset();
  }

  // An object that does not tell in time is still focused, with nothing known to read.
  static Role RoleOf(AtspiAccessible* object, AtspiAllowance& allowance) {
    if (!allowance.Arm()) return Role::Other;
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(object, &error);
    if (Failed(error)) return Role::Other;
    if (role == ATSPI_ROLE_PASSWORD_TEXT) return Role::PasswordText;
    if (role == ATSPI_ROLE_TERMINAL) return Role::Terminal;
    if (!allowance.Arm()) return Role::Other;
    return OffersText(object) ? Role::Text : Role::Other;
  }

  AccessibilityStatus status_;
  AtspiEventListener* listener_ = nullptr;
  ObjectRef focused_;
  Role role_ = Role::None;
  int busy_ = 0;
  std::deque<Event> waiting_;
  Listener user_;
  bool listening_ = false;
  guint settling_ = 0;  // the GLib timeout waiting for the selection to settle
  guint lookingAgain_ = 0;  // the GLib timeout before the next look at lookAgainAt_
  ObjectRef lookAgainAt_;
  int lookAgainLeft_ = 0;
  AtspiEventListener* reminder_ = nullptr;
  guint reminding_ = 0;  // the GLib timeout before the next reminder
  std::size_t remindersSent_ = 0;
  std::optional<Span> lastSettled_;
};

AtspiFocusedText::AtspiFocusedText() : bus_(std::make_unique<Bus>()) {}

AtspiFocusedText::~AtspiFocusedText() = default;

FocusedText::Role AtspiFocusedText::FocusedRole() { return bus_->FocusedRole(); }

std::optional<std::string> AtspiFocusedText::Text(int start, int end) {
  return bus_->Ask<std::string>(
      [&](AtspiText* text, AtspiAllowance& allowance) -> std::optional<std::string> {
        if (!allowance.Arm()) return std::nullopt;
        GError* error = nullptr;
        gchar* utf8 = atspi_text_get_text(text, start, end, &error);
        if (Failed(error) || utf8 == nullptr) return std::nullopt;
        std::string ansi = Utf8ToAnsi(utf8);
        g_free(utf8);
        return ansi;
      });
}

std::optional<std::string> AtspiFocusedText::DocumentText() {
  const std::optional<bool> paragraph = bus_->InParagraphDocument();
  if (!paragraph || *paragraph) return std::nullopt;
  return Text(0, -1);
}

std::optional<int> AtspiFocusedText::CharacterCount() {
  return bus_->Ask<int>([](AtspiText* text, AtspiAllowance& allowance) -> std::optional<int> {
    if (!allowance.Arm()) return std::nullopt;
    GError* error = nullptr;
    const gint count = atspi_text_get_character_count(text, &error);
    if (Failed(error) || allowance.RanOut()) return std::nullopt;
    return count;
  });
}

std::optional<int> AtspiFocusedText::Caret() { return bus_->Ask<int>(CaretOf); }

std::optional<FocusedText::Span> AtspiFocusedText::Selection() {
  return bus_->Ask<Span>(SelectionOf);
}

bool AtspiFocusedText::MoveCaret(int offset) {
  return bus_
      ->Ask<bool>([offset](AtspiText* text, AtspiAllowance& allowance) -> std::optional<bool> {
        if (!allowance.Arm()) return std::nullopt;
        GError* error = nullptr;
        const gboolean moved = atspi_text_set_caret_offset(text, offset, &error);
        if (Failed(error) || !moved) return std::nullopt;
        return true;
      })
      .value_or(false);
}

void AtspiFocusedText::Listen(Listener listener) { bus_->Listen(std::move(listener)); }

}  // namespace ressona::linux_ground
