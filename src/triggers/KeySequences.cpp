#include "triggers/KeySequences.h"

#include "common/VirtualKeys.h"

namespace ressona::keys {

namespace {

constexpr KeyStroke Down(std::uint8_t vk) { return {vk, false}; }
constexpr KeyStroke Up(std::uint8_t vk) { return {vk, true}; }

}  // namespace

const KeySequence Copy = {Down(VK_CONTROL), Down(VK_INSERT), Up(VK_INSERT), Up(VK_CONTROL)};

const KeySequence SelectDocument = {Down(VK_CONTROL), Down(VK_HOME), Up(VK_HOME),
                                    Down(VK_SHIFT),   Down(VK_END),  Up(VK_END),
                                    Up(VK_SHIFT),     Up(VK_CONTROL)};

const KeySequence SelectNextWord = {Down(VK_CONTROL), Down(VK_SHIFT), Down(VK_RIGHT),
                                    Up(VK_RIGHT),     Up(VK_SHIFT),   Up(VK_CONTROL)};

const KeySequence SelectPreviousWord = {Down(VK_CONTROL), Down(VK_SHIFT), Down(VK_LEFT),
                                        Up(VK_LEFT),      Up(VK_SHIFT),   Up(VK_CONTROL)};

const KeySequence SelectToStart = {Down(VK_CONTROL), Down(VK_SHIFT), Down(VK_HOME),
                                   Up(VK_HOME),      Up(VK_SHIFT),   Up(VK_CONTROL)};

const KeySequence CtrlEnd = {Down(VK_CONTROL), Down(VK_END), Up(VK_END), Up(VK_CONTROL)};

const KeySequence Right = {Down(VK_RIGHT), Up(VK_RIGHT)};

const KeySequence NextWordStep = {Down(VK_LEFT),  Up(VK_LEFT),  Down(VK_CONTROL),
                                  Down(VK_RIGHT), Up(VK_RIGHT), Up(VK_CONTROL)};

KeySequence ShrinkSelectionToAnchor(std::size_t characters) {
  KeySequence sequence = {Down(VK_SHIFT)};
  for (std::size_t i = 0; i < characters; ++i) {
    sequence.push_back(Down(VK_RIGHT));
    sequence.push_back(Up(VK_RIGHT));
  }
  sequence.push_back(Up(VK_SHIFT));
  return sequence;
}

void Send(Input& input, const KeySequence& sequence) {
  // Nothing is typed into a screen locker or another client's password prompt.
  if (input.KeyboardPrivate()) return;
  for (const KeyStroke& key : sequence) input.KeyEvent(key.vk, 0, key.up ? KEYEVENTF_KEYUP : 0);
}

}  // namespace ressona::keys
