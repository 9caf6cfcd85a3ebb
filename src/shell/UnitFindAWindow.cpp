#include "shell/UnitFindAWindow.h"

namespace ressona {

namespace {

// GetWindowTextA / GetClassNameA into a 255-byte buffer keep at most 254 characters.
constexpr std::size_t kCaptionBuffer = 255;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool Matches(Desktop& desktop, WindowHandle window, const TFindWindowStruct& find) {
  std::string caption = desktop.WindowCaption(window).substr(0, kCaptionBuffer - 1);
  if (caption.empty() || !Contains(caption, find.Caption)) return false;
  if (find.ClassName.empty()) return true;
  std::string className = desktop.WindowClassName(window).substr(0, kCaptionBuffer - 1);
  return !className.empty() && Contains(className, find.ClassName);
}

}  // namespace

WindowHandle FindAWindow(Desktop& desktop, const std::string& caption) {
  TFindWindowStruct find{caption, "", 0};
  if (find.Caption.empty()) return 0;
  for (WindowHandle window : desktop.TopLevelWindows()) {
    if (Matches(desktop, window, find)) {
      find.Handle = window;
      break;
    }
  }
  return find.Handle;
}

WindowHandle FindRunningCopy(Desktop& desktop, const std::string& caption) {
  TFindWindowStruct find{caption, "", 0};
  if (find.Caption.empty()) return 0;
  for (WindowHandle window : desktop.TopLevelWindows()) {
    if (Matches(desktop, window, find) && desktop.IsRunningCopy(window)) return window;
  }
  return 0;
}

}  // namespace ressona
