#pragma once
#include <cstdint>
#include <string>

#include "platform/FormHost.h"

namespace ressona::sim {

class SimFormHost;
class SimLoop;
class SimWorld;

// A form's native window: a desktop window whose caption is the form's, whose class name is
// "T" + the form's name (as the form library names window classes), and whose messages go to
// form.HandleMessage. Present on the desktop from creation to destruction, shown or hidden.
class SimFormWindow : public FormWindow {
 public:
  SimFormWindow(SimWorld& world, SimFormHost& host, SimLoop& loop, ui::Form& form,
                std::string copyName);
  ~SimFormWindow() override;
  SimFormWindow(const SimFormWindow&) = delete;
  SimFormWindow& operator=(const SimFormWindow&) = delete;

  WindowHandle Handle() override { return handle_; }
  // Shows the window at the front and gives it the foreground.
  void Show(bool modal) override;
  void Hide() override;
  void Repaint() override;
  void FormChanged() override {}
  void ControlChanged(ui::Control&) override {}

  ui::Form& form() { return form_; }
  bool Shown() const;
  bool Modal() const { return modal_; }
  bool Minimized() const;
  int RepaintCount() const { return repaints_; }
  // The user clicks the close box.
  void UserClose();
  // The user presses key (a virtual-key code) with modifiers (MOD_*) while focused has the
  // focus, as the real window routes it: a track bar or a hot key edit takes its keys first;
  // Enter left over clicks the focused button or else the default one, Esc the cancel one.
  void UserKey(ui::Control& focused, std::uint8_t key, std::uint8_t modifiers = 0);

 private:
  SimWorld& world_;
  SimFormHost& host_;
  ui::Form& form_;
  std::string copyName_;
  WindowHandle handle_ = 0;
  bool modal_ = false;
  int repaints_ = 0;
};

}  // namespace ressona::sim
