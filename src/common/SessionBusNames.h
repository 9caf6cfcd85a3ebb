#pragma once
// Where the running copy answers on the user's session bus, and the names of the actions it
// takes there: shared by the program, the linux ground and ressonactl.
#include <array>
#include <string_view>

namespace ressona {

// The desktop file's id (data/org.tramuc.Ressona.desktop).
inline constexpr char kBusName[] = "org.tramuc.Ressona";
inline constexpr char kBusPath[] = "/org/tramuc/Ressona";
inline constexpr char kBusInterface[] = "org.tramuc.Ressona";

// The hot keys as their key caps name them, whatever keys the user gave them, in the order of
// the hot keys' actions (HotKeyAction), the pause action last.
inline constexpr std::array<std::string_view, 6> kBusActionNames = {"F7",  "F8",  "F9",
                                                                    "F10", "F11", "pause"};

}  // namespace ressona
