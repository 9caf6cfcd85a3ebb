#pragma once
// Who makes the program: the web address ends the identifying captions and the about box
// opens it.
namespace ressona {

constexpr const char* kMakerWebAddress = "http://www.tramuc.org";

// The main window's caption while the program runs: a second start finds the running copy by it.
constexpr const char* kIdentifyingCaption = "Ressona - Projecte Tramuc 2006 - http://www.tramuc.org";

}  // namespace ressona
