#include "platform/sim/SimInput.h"

#include "platform/sim/SimWorld.h"

namespace ressona::sim {

void SimInput::KeyEvent(std::uint8_t vk, std::uint8_t, std::uint32_t flags) {
  world_.InjectKey(vk, flags);
}

std::int16_t SimInput::GetKeyState(int vk) { return world_.keyboard().KeyState(vk); }

std::uint32_t SimInput::MapVirtualKey(std::uint32_t code, std::uint32_t mapType) {
  return mapType == 0 ? SimKeyboard::ScanCode(code) : 0;
}

bool SimInput::KeyboardPrivate() { return world_.keyboard().AnswerPrivate(); }

}  // namespace ressona::sim
