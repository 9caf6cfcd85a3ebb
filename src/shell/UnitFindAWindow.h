#pragma once
#include <string>

#include "platform/Desktop.h"

namespace ressona {

struct TFindWindowStruct {
  std::string Caption;    // the text a window's caption must contain
  std::string ClassName;  // the text its class name must contain; empty: any class
  WindowHandle Handle = 0;
};

// The first top-level window whose caption contains caption (case-sensitive, on the first
// 254 characters of the caption), or 0. An empty caption never matches.
WindowHandle FindAWindow(Desktop& desktop, const std::string& caption);

// As FindAWindow, but passes over every window that is not a running copy of this program:
// another application's window that happens to bear the caption would never take a request.
WindowHandle FindRunningCopy(Desktop& desktop, const std::string& caption);

}  // namespace ressona
