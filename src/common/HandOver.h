#pragma once
// The client messages that carry window messages between processes on X11: the linux
// ground sends and answers them, the hook library posts them. Plain values only, so both
// sides read the one definition.
//
// _RESSONA_MESSAGE (format 32) asks for an answer:
//   data[0] message, data[1] wParam, data[2] lParam, data[3] reply window, data[4] serial.
// _RESSONA_REPLY (format 32), sent to the reply window:
//   data[0] serial, data[1] result.
// _RESSONA_POST (format 32) wants none:
//   data[0] message, data[1] wParam, data[2] lParam.
// Each value travels as 32 bits; lParam and the result are signed.
//
// A window that answers them carries the property _RESSONA_MESSAGE (CARDINAL: the owner's
// process id). A window without it is some other application's that happens to bear our
// caption: it would never answer, and the sender, which waits with no time-out, would hang.
#include <cstdint>

#include "common/Messages.h"

namespace ressona {

inline constexpr char kMessageAtom[] = "_RESSONA_MESSAGE";
inline constexpr char kReplyAtom[] = "_RESSONA_REPLY";
inline constexpr char kPostAtom[] = "_RESSONA_POST";

// Any client on the display can send these, so only the two messages the program takes
// from outside are let in: a second start's request and the hook library's keys.
inline bool AcceptedFromOutside(std::uint32_t message) {
  return message == WM_USER || message == WM_HOOK;
}

inline std::intptr_t FromWire(std::uint32_t value) {
  return static_cast<std::int32_t>(value);
}

inline std::uint32_t ToWire(std::intptr_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace ressona
