#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ressona::ui {

class Form;

// A menu item of a form's main menu; "&" in a caption marks the Alt key letter.
class MenuItem {
 public:
  MenuItem(Form& owner, std::string name, std::string caption);
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  MenuItem& Add(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
  std::function<void()> OnClick;
  void UserClick();

 private:
  Form& owner_;
  std::string name_;
  std::string caption_;
  bool checked_ = false;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace ressona::ui
