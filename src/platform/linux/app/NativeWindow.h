#pragma once
#include <string>

#include "common/Messages.h"

namespace ressona::linux_ground {

// X11 requests on our own top-level windows that Qt does not make, sent on Qt's own
// connection. Each does nothing when Qt does not run on X11. UI thread.

// WM_CLASS "ressona" / "T<form name>": the class is the form's class name, as Windows
// reports it for a form's window ("TFormPrincipal").
void SetWindowClass(WindowHandle window, const std::string& formName);

// A window manager maps a new window once it has framed it, and what is drawn before is
// lost: waits a little for that, asking the server directly, as the loop may not run yet.
void WaitUntilViewable(WindowHandle window);

// A round trip: every request sent before it has been carried out by the server.
void SyncWithServer();

}  // namespace ressona::linux_ground
