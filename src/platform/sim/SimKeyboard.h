#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ressona::sim {

// The keyboard as injected key events leave it: which keys are down, the NumLock toggle,
// and a record of every event.
class SimKeyboard {
 public:
  // Records "NAME down" / "NAME up" and updates the state; NumLock toggles on each down.
  void Event(std::uint8_t vk, bool up);
  const std::vector<std::string>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  bool IsDown(std::uint8_t vk) const { return down_.count(vk) != 0; }
  bool NumLock() const { return numLock_; }
  void SetNumLock(bool on) { numLock_ = on; }
  // What Input::KeyboardPrivate answers: a screen locker or another client's password prompt
  // holds the keyboard, or the screen saver is on. Each answer is counted.
  void SetPrivate(bool on) { private_ = on; }
  bool AnswerPrivate() {
    ++privacyQuestions_;
    return private_;
  }
  int PrivacyQuestions() const { return privacyQuestions_; }
  // GetKeyState: bit 0 the toggle (NumLock only), bit 15 pressed; Shift, Ctrl and Alt are
  // pressed when either hand's key is.
  std::int16_t KeyState(int vk) const;
  // "Ctrl", "Shift", "Insert", "Right", "End", "Home", "Left", "NumLock", else "VK 0x41".
  static std::string KeyName(std::uint8_t vk);
  // MapVirtualKey type 0: the PC set 1 scan code of a virtual key; 0 when unknown.
  static std::uint32_t ScanCode(std::uint32_t vk);

 private:
  std::vector<std::string> events_;
  std::set<std::uint8_t> down_;
  bool numLock_ = false;
  bool private_ = false;
  int privacyQuestions_ = 0;
};

}  // namespace ressona::sim
