#pragma once
// The main window as a user meets it on the screen: its caption and where its controls are, for
// the end-to-end tests and the latency benchmark that click it. The program's own form is the
// truth; a test holds these places to it.
#include "common/Maker.h"

namespace ressona::test {

// The caption while the program runs.
inline constexpr const char* kMainCaption = kIdentifyingCaption;
// The caption is set in two steps, so a window can be mapped with either; both start so.
inline constexpr const char* kMainCaptionStart = "Ressona - Projecte Tramuc 2006";

// A point in the main window's client area.
struct Spot {
  int x, y;
};

// A control's place in the client area, as the form lays it out.
struct Place {
  int left, top, width, height;
  constexpr Spot Middle() const { return {left + width / 2, top + height / 2}; }
  // `x` in from the left edge, half-way down: on a check box's square rather than its caption.
  constexpr Spot FromLeft(int x) const { return {left + x, top + height / 2}; }
};

inline constexpr int kMainClientWidth = 328;
inline constexpr int kMainClientHeight = 524;
inline constexpr Place kMemoTextARessona{16, 24, 297, 153};
inline constexpr Place kButtonRessona{16, 192, 75, 25};
inline constexpr Place kButtonParar{128, 192, 75, 25};
inline constexpr Place kButtonSintetitzador{240, 192, 75, 25};
inline constexpr Place kButtonSortir{240, 224, 75, 25};
inline constexpr Place kCheckBoxLletres{24, 416, 209, 17};

}  // namespace ressona::test
