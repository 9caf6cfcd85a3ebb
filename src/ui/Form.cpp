#include "ui/Form.h"

namespace ressona::ui {

namespace {
// The frame and caption bar of a single-line or dialog border, and a one-line menu bar.
constexpr int kFrameHeight = 8 + 19;
constexpr int kMenuHeight = 19;
}  // namespace

Form::Form(FormHost& host, EventLoop& loop, std::string name)
    : host_(host), loop_(loop), name_(std::move(name)) {}

Form::~Form() = default;

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (window_) window_->FormChanged();
}

void Form::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  if (window_) window_->FormChanged();
}

int Form::Height() const { return clientHeight_ + kFrameHeight + (menu_.empty() ? 0 : kMenuHeight); }

void Form::SetHeight(int height) { SetClientSize(clientWidth_, clientHeight_ + (height - Height())); }

void Form::SetFont(Font font) {
  font_ = std::move(font);
  if (window_) window_->FormChanged();
}

void Form::SetColor(std::uint32_t color) {
  color_ = color;
  if (window_) window_->FormChanged();
}

Control* Form::FindControl(const std::string& name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

MenuItem& Form::AddMenu(std::string name, std::string caption) {
  menu_.push_back(std::make_unique<MenuItem>(*this, std::move(name), std::move(caption)));
  return *menu_.back();
}

WindowHandle Form::Handle() {
  if (!window_) window_ = host_.CreateWindow(*this);
  return window_->Handle();
}

void Form::Show() {
  Handle();
  bool wasVisible = visible_;
  visible_ = true;
  closed_ = false;
  window_->Show(modal_);
  if (!wasVisible && OnShow) Guard(OnShow);
}

void Form::Hide() {
  if (!window_) return;
  visible_ = false;
  window_->Hide();
}

void Form::Repaint() {
  if (window_) window_->Repaint();
}

int Form::ShowModal() {
  modalResult_ = mrNone;
  modal_ = true;
  Show();
  loop_.RunUntil([this] { return modalResult_ != mrNone; });
  if (OnClose) Guard(OnClose);
  Hide();
  modal_ = false;
  return modalResult_;
}

void Form::Close() {
  if (modal_) {
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  if (OnClose) Guard(OnClose);
  Hide();
  closed_ = true;
}

void Form::UserClick() {
  if (OnClick) Guard(OnClick);
}

std::intptr_t Form::HandleMessage(const Message& message) {
  std::intptr_t result = 0;
  if (OnMessage) Guard([&] { result = OnMessage(message); });
  return result;
}

void Form::Guard(const std::function<void()>& handler) {
  if (!OnError) {
    handler();
    return;
  }
  try {
    handler();
  } catch (const std::exception& error) {
    OnError(error);
  }
}

void Form::ControlChanged(Control& control) {
  if (window_) window_->ControlChanged(control);
}

void Form::MenuChanged() {
  if (window_) window_->FormChanged();
}

}  // namespace ressona::ui
