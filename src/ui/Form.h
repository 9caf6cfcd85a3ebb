#pragma once
// A form: its own state, its controls and menu, and its native window on the ground.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/FormHost.h"
#include "ui/Control.h"
#include "ui/Menu.h"

namespace ressona::ui {

class Form {
 public:
  enum class Border { Single, Dialog };

  Form(FormHost& host, EventLoop& loop, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  // The outer height: the client height plus the frame, caption and menu bars.
  int Height() const;
  void SetHeight(int height);
  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color);
  Border GetBorder() const { return border_; }
  void SetBorder(Border border) { border_ = border; }
  // The hand-point cursor over the form and over every control that has no cursor of its own.
  bool HandCursor() const { return handCursor_; }
  void SetHandCursor(bool hand) { handCursor_ = hand; }

  // Controls in creation order; the form owns them.
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;
  // The main menu's top items (empty: no menu).
  MenuItem& AddMenu(std::string name, std::string caption);
  const std::vector<std::unique_ptr<MenuItem>>& Menu() const { return menu_; }

  // The native window, created at the first call.
  WindowHandle Handle();
  bool Visible() const { return visible_; }
  bool IsModal() const { return modal_; }
  void Show();
  void Hide();
  void Repaint();
  // Shows the form modally and runs the loop until its modal result is set or it closes.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The close box, or code: a modal form ends with mrCancel; another runs OnClose, hides
  // and counts as closed.
  void Close();
  bool Closed() const { return closed_; }

  // A click on the form's background.
  std::function<void()> OnClick;
  void UserClick();

  std::function<void()> OnShow;
  std::function<void()> OnClose;
  // Window messages sent or posted to this form's window; returns the message's result.
  std::function<std::intptr_t(const Message&)> OnMessage;
  std::intptr_t HandleMessage(const Message& message);

  // Runs an event handler as the form library does: an error it raises goes to OnError
  // (the application's standard error box) and the program goes on. Without OnError it
  // propagates.
  void Guard(const std::function<void()>& handler);
  std::function<void(const std::exception&)> OnError;

  // Called by controls and menu items of this form when their state changes.
  void ControlChanged(Control& control);
  void MenuChanged();

 protected:
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }

 private:
  FormHost& host_;
  EventLoop& loop_;
  std::string name_;
  std::string caption_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  Font font_;
  std::uint32_t color_ = kButtonFace;
  Border border_ = Border::Single;
  bool handCursor_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<MenuItem>> menu_;
  std::unique_ptr<FormWindow> window_;
  bool visible_ = false;
  bool modal_ = false;
  bool closed_ = false;
  int modalResult_ = mrNone;
};

}  // namespace ressona::ui
