#pragma once
#include "platform/Input.h"

namespace ressona::sim {

class SimWorld;

// Injected keystrokes go to the world's keyboard (and its editor when in the foreground).
class SimInput : public Input {
 public:
  explicit SimInput(SimWorld& world) : world_(world) {}
  void KeyEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
  std::int16_t GetKeyState(int vk) override;
  std::uint32_t MapVirtualKey(std::uint32_t code, std::uint32_t mapType) override;
  // As the world's keyboard is set (SimKeyboard::SetPrivate).
  bool KeyboardPrivate() override;

 private:
  SimWorld& world_;
};

}  // namespace ressona::sim
