// The clipboard chosen at start where no Wayland compositor answers (the choice under real
// compositors is in tests/wayland): X11's on an X11 desktop, seeing every copy; in a Wayland
// session, X11's as XWayland mirrors it, which says it may miss some.
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/QtEventLoop.h"
#include "support/TemporaryFolder.h"
#include "wayland/ClipboardChoice.h"
#include "wayland/XWaylandClipboard.h"
#include "x11/WindowMessages.h"
#include "x11/X11Clipboard.h"

namespace ressona::linux_ground {
namespace {

// One environment variable set (or, with nothing, removed) for the scope, then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (before_)
      setenv(name_, before_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

TEST(ClipboardChoiceTest, X11sOwnOnX11AndXWaylandsWhereNoCompositorOffersDataControl) {
  test::EnsureApplication();
  QtEventLoop loop;
  WindowMessages ours;
  // No compositor listens in this folder.
  test::TemporaryFolder runtime("ressona-no-compositor");
  const std::string nowhere = (runtime.Path() / "wayland-ressona").string();
  struct Case {
    const char* name;
    std::optional<std::string> sessionType;
    std::optional<std::string> waylandDisplay;
    bool waylandSession;
  };
  const Case cases[] = {
      {"an X11 desktop", std::nullopt, std::nullopt, false},
      {"an X11 session said so", "x11", std::nullopt, false},
      {"WAYLAND_DISPLAY names a compositor that does not answer", std::nullopt, nowhere, true},
      {"a Wayland session without WAYLAND_DISPLAY", "wayland", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVariable sessionType("XDG_SESSION_TYPE", c.sessionType);
    ScopedVariable waylandDisplay("WAYLAND_DISPLAY", c.waylandDisplay);
    // libwayland's default display, wayland-0, is looked for here.
    ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.Path().string());
    auto clipboard = ChooseClipboard(ours, loop);
    ASSERT_NE(dynamic_cast<X11Clipboard*>(clipboard.get()), nullptr);
    EXPECT_EQ(dynamic_cast<XWaylandClipboard*>(clipboard.get()) != nullptr, c.waylandSession);
    EXPECT_EQ(clipboard->SeesEveryCopy(), !c.waylandSession);
  }
}

}  // namespace
}  // namespace ressona::linux_ground
