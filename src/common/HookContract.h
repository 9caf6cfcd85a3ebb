#pragma once
// Where the hook library finds the window its reports go to. The program writes its main
// window's handle there, as unsigned decimal text, before it hooks; the hook library reads it
// on its own thread. The program, the hook library and the simulated desktop all use these.
namespace ressona::hook_contract {

constexpr const char* kFile = "Ressona.ini";
constexpr const char* kSection = "LlibreriaRessona";
constexpr const char* kKeyWindowHandle = "HANDLE FINESTRA";

}  // namespace ressona::hook_contract
