// Whether the session is a Wayland one, where only X11 applications can be watched and
// driven, as the desktop reads it from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "x11/WindowMessages.h"
#include "x11/X11Desktop.h"

namespace ressona::linux_ground {
namespace {

// Sets or unsets a variable for its lifetime and then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WaylandSession, SomeApplicationsAreOutOfReachOnlyInAWaylandSession) {
  struct Case {
    const char* sessionType;     // XDG_SESSION_TYPE; null: unset
    const char* waylandDisplay;  // WAYLAND_DISPLAY; null: unset
    bool outOfReach;
  };
  const Case cases[] = {
      {nullptr, nullptr, false},  {"x11", nullptr, false},      {"tty", "", false},
      {"wayland", nullptr, true}, {nullptr, "wayland-0", true}, {"x11", "wayland-1", true},
  };
  WindowMessages ours;
  X11Desktop desktop(ours);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "XDG_SESSION_TYPE=" << (c.sessionType ? c.sessionType : "(unset)")
                 << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)"));
    ScopedVariable session("XDG_SESSION_TYPE", c.sessionType);
    ScopedVariable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
    EXPECT_EQ(desktop.SomeApplicationsOutOfReach(), c.outOfReach);
  }
}

}  // namespace
}  // namespace ressona::linux_ground
