#include "ui/Menu.h"

#include "ui/Form.h"

namespace ressona::ui {

MenuItem::MenuItem(Form& owner, std::string name, std::string caption)
    : owner_(owner), name_(std::move(name)), caption_(std::move(caption)) {}

void MenuItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  owner_.MenuChanged();
}

void MenuItem::SetChecked(bool checked) {
  checked_ = checked;
  owner_.MenuChanged();
}

MenuItem& MenuItem::Add(std::string name, std::string caption) {
  items_.push_back(std::make_unique<MenuItem>(owner_, std::move(name), std::move(caption)));
  return *items_.back();
}

void MenuItem::UserClick() {
  if (OnClick) owner_.Guard(OnClick);
}

}  // namespace ressona::ui
