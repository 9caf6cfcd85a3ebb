#include "shell/BusCalls.h"

#include <cstddef>
#include <optional>

#include "common/SessionBusNames.h"
#include "shell/UnitRessona.h"

namespace ressona {

namespace {

// The pause action is there only while its feature filled it in.
std::optional<HotKeyAction> ActionNamed(const Program& program, const std::string& name) {
  for (std::size_t i = 0; i < kBusActionNames.size(); ++i) {
    const auto action = static_cast<HotKeyAction>(i);
    if (kBusActionNames[i] != name) continue;
    if (action == HotKeyAction::PauseResume && !program.Actions.Has(Action::PauseResume))
      return std::nullopt;
    return action;
  }
  return std::nullopt;
}

std::string UnknownActionError(const Program& program) {
  std::string error = "unknown action; the known ones are";
  for (std::size_t i = 0; i < kBusActionNames.size(); ++i) {
    if (static_cast<HotKeyAction>(i) == HotKeyAction::PauseResume &&
        !program.Actions.Has(Action::PauseResume))
      continue;
    error += (i == 0 ? " " : ", ") + std::string(kBusActionNames[i]);
  }
  return error;
}

}  // namespace

BusName::Calls BusCallsFor(Program& program) {
  BusName::Calls calls;
  calls.action = [&program](const std::string& name) -> std::string {
    const std::optional<HotKeyAction> action = ActionNamed(program, name);
    if (!action) return UnknownActionError(program);
    // Posted, as the hook library posts a key: the answer goes back at once and the action
    // runs from the loop, where a capture may wait for its copy.
    program.platform.loop().Post([&program, action = *action] {
      if (!program.FormPrincipal) return;
      program.platform.desktop().SendMessage(
          program.FormPrincipal->Handle(),
          Message{WM_BUSACTION, static_cast<std::uintptr_t>(action), 0});
    });
    return {};
  };
  calls.readRequest = [&program](bool restore) {
    if (!program.FormPrincipal) return;
    Desktop& desktop = program.platform.desktop();
    const WindowHandle window = program.FormPrincipal->Handle();
    if (restore) {
      desktop.Restore(window);
      desktop.SetForeground(window);
    }
    desktop.SendMessage(window, Message{WM_USER, 0, 0});
  };
  return calls;
}

}  // namespace ressona
