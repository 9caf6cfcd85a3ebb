#pragma once
// A form for the ground's tests: it records the window messages it gets.
#include <string>
#include <vector>

#include "platform/sim/SimPlatform.h"
#include "ui/Form.h"

namespace ressona::sim {

class ProbeForm : public ui::Form {
 public:
  ProbeForm(SimPlatform& copy, std::string name) : Form(copy.forms(), copy.loop(), std::move(name)) {
    OnMessage = [this](const Message& message) {
      received.push_back(message);
      return reply;
    };
  }
  ui::Button& AddButton(std::string name, int modalResult) {
    ui::Button& button = Add<ui::Button>(nullptr, std::move(name), ui::Rect{});
    button.SetModalResult(modalResult);
    return button;
  }

  std::vector<Message> received;
  std::intptr_t reply = 0;
};

}  // namespace ressona::sim
