#pragma once
// How each ground makes the desktop, the run-time libraries and the profile that the
// contract suites test, and how a test puts another application's windows on its desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/Messages.h"
#include "platform/Desktop.h"
#include "platform/Library.h"
#include "platform/Profile.h"

#ifdef RESSONA_CONTRACT_SIM
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimWorld.h"
#endif
#ifdef RESSONA_CONTRACT_LINUX
#include "common/Text.h"
#include "platform/profile/ProfileFolder.h"
#include "support/TemporaryFolder.h"
#include "x11/DynamicLibrary.h"
#include "x11/WindowMessages.h"
#include "x11/X11Desktop.h"
#include "x11/XcbConnection.h"
#endif

namespace ressona::contract {

using MessageHandler = std::function<std::intptr_t(const Message&)>;

// The library every ground can load, and one function it exports: no arguments, returns 0
// (nothing was hooked). On the real ground it is the hook library that the build puts beside
// the program.
inline constexpr char kPresentLibrary[] = "LlibreriaRessona.dll";
inline constexpr char kPresentExport[] = "UnHookKeyBoard";

#ifdef RESSONA_CONTRACT_SIM
inline int ReturnsZero() { return 0; }

// One copy of the program on a simulated world of its own.
struct SimWorldGround {
  sim::SimWorld world;
  sim::SimPlatform platform{world};

  SimWorldGround() {
    world.RegisterLibrary(kPresentLibrary,
                          {{kPresentExport, reinterpret_cast<void*>(&ReturnsZero)}});
  }

  Desktop& desktop() { return platform.desktop(); }
  Library& library() { return platform.library(); }
  Profile& profile() { return platform.profile(); }
  std::filesystem::path SettingsFolder() { return world.SettingsFolder(); }

  WindowHandle AddWindow(const std::string& caption, const std::string& className) {
    return world.AddWindow(caption, className);
  }
  void RemoveWindow(WindowHandle window) { world.RemoveWindow(window); }
  WindowHandle AddHandledWindow(MessageHandler handler) {
    sim::SimWindow window;
    window.caption = "handled";
    window.handler = std::move(handler);
    return world.windows().Add(std::move(window));
  }
};
using DesktopGrounds = ::testing::Types<SimWorldGround>;
using LibraryGrounds = ::testing::Types<SimWorldGround>;
using ProfileGrounds = ::testing::Types<SimWorldGround>;
#endif

#ifdef RESSONA_CONTRACT_LINUX
// Another application on the display, with an X connection of its own. Its windows are
// mapped, and carry WM_NAME in Latin-1 as old applications write it; a caption Latin-1
// cannot hold (the euro sign) also goes in _NET_WM_NAME as UTF-8, as toolkits write it.
class OtherApplication {
 public:
  WindowHandle AddWindow(const std::string& caption, const std::string& className) {
    xcb_window_t window = Create(x_.Root(), XCB_WINDOW_CLASS_INPUT_OUTPUT);
    std::string latin1;
    bool fitsLatin1 = true;
    for (char c : caption) {
      auto byte = static_cast<unsigned char>(c);
      bool windowsOnly = byte >= 0x80 && byte < 0xA0;
      fitsLatin1 = fitsLatin1 && !windowsOnly;
      latin1 += windowsOnly ? '?' : c;
    }
    Put(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latin1);
    if (!fitsLatin1) {
      Put(window, x_.Atom("_NET_WM_NAME"), x_.Atom("UTF8_STRING"), AnsiToUtf8(caption));
    }
    Put(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
        std::string("contract") + '\0' + className + '\0');
    xcb_map_window(x_.get(), window);
    Sync();
    return window;
  }
  void RemoveWindow(WindowHandle window) {
    xcb_destroy_window(x_.get(), static_cast<xcb_window_t>(window));
    Sync();
  }

  // What a window manager makes of a window: a frame of its own on the root, with the
  // application's window inside a border window, marked with WM_STATE (normal).
  struct Framed {
    xcb_window_t frame, client;
  };
  Framed AddFramedWindow(const std::string& caption) {
    xcb_window_t frame = Create(x_.Root(), XCB_WINDOW_CLASS_INPUT_OUTPUT);
    xcb_window_t border = Create(frame, XCB_WINDOW_CLASS_INPUT_OUTPUT);
    xcb_window_t client = Create(border, XCB_WINDOW_CLASS_INPUT_OUTPUT);
    Put(client, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, caption);
    std::uint32_t normal[] = {1, XCB_WINDOW_NONE};
    xcb_change_property(x_.get(), XCB_PROP_MODE_REPLACE, client, x_.Atom("WM_STATE"),
                        x_.Atom("WM_STATE"), 32, 2, normal);
    for (xcb_window_t window : {client, border, frame}) xcb_map_window(x_.get(), window);
    Sync();
    return {frame, client};
  }
  // An input-only window on the root, as toolkits make for their own purposes.
  xcb_window_t AddInputOnlyWindow() {
    xcb_window_t window = Create(x_.Root(), XCB_WINDOW_CLASS_INPUT_ONLY);
    Sync();
    return window;
  }
  void Focus(xcb_window_t window) {
    xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    Sync();
  }

 private:
  xcb_window_t Create(xcb_window_t parent, std::uint16_t windowClass) {
    xcb_window_t window = xcb_generate_id(x_.get());
    xcb_create_window(x_.get(), XCB_COPY_FROM_PARENT, window, parent, 0, 0, 200, 100, 0,
                      windowClass, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
  }
  void Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
    xcb_change_property(x_.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.data());
  }
  // The server has done everything asked so far before any other client asks about it.
  void Sync() { linux_ground::Await(x_.get(), xcb_get_input_focus_reply, xcb_get_input_focus(x_.get())); }

  linux_ground::XcbConnection x_;
};

// The X11 desktop on the display the test run provides, with another application's windows.
struct X11DesktopGround {
  linux_ground::WindowMessages ours;
  linux_ground::X11Desktop x11Desktop{ours};
  OtherApplication other;

  Desktop& desktop() { return x11Desktop; }
  WindowHandle AddWindow(const std::string& caption, const std::string& className) {
    return other.AddWindow(caption, className);
  }
  void RemoveWindow(WindowHandle window) { other.RemoveWindow(window); }
  // One of our own windows: the handler runs in this process.
  WindowHandle AddHandledWindow(MessageHandler handler) {
    WindowHandle window = other.AddWindow("handled", "");
    ours.Register(window, std::move(handler));
    return window;
  }
};

// dlopen, finding the libraries the build puts beside the test program.
struct DynamicLibraryGround {
  linux_ground::DynamicLibrary dynamicLibrary;
  Library& library() { return dynamicLibrary; }
};

// The INI files in $XDG_CONFIG_HOME/tramuc, with XDG_CONFIG_HOME set to a fresh folder.
struct XdgProfileGround {
  struct ConfigHome {
    ConfigHome() {
      if (const char* old = std::getenv("XDG_CONFIG_HOME")) previous = old;
      setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }
    ~ConfigHome() {
      if (previous) setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
      else unsetenv("XDG_CONFIG_HOME");
    }
    test::TemporaryFolder folder{"ressona-contract"};
    std::optional<std::string> previous;
  } configHome;
  ProfileFolder profileFolder{ressona::SettingsFolder()};

  Profile& profile() { return profileFolder; }
  std::filesystem::path SettingsFolder() { return configHome.folder / "tramuc"; }
};

using DesktopGrounds = ::testing::Types<X11DesktopGround>;
using LibraryGrounds = ::testing::Types<DynamicLibraryGround>;
using ProfileGrounds = ::testing::Types<XdgProfileGround>;
#endif

}  // namespace ressona::contract
