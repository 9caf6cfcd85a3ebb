#include "ui/Control.h"

#include <algorithm>

#include "common/VirtualKeys.h"
#include "ui/Form.h"
#include "ui/KeyText.h"

namespace ressona::ui {

Control::Control(Form& owner, Control* parent, ControlKind kind, std::string name, Rect bounds)
    : owner_(owner), parent_(parent), kind_(kind), name_(std::move(name)), bounds_(bounds) {
  font_ = owner.GetFont();
}

void Control::Changed() { owner_.ControlChanged(*this); }

void Control::SetBounds(Rect bounds) {
  bounds_ = bounds;
  Changed();
}

void Control::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void Control::SetFont(Font font) {
  font_ = std::move(font);
  Changed();
}

void Control::SetColor(std::uint32_t color) {
  color_ = color;
  Changed();
}

void Control::SetAccessibleName(std::string name) {
  accessibleName_ = std::move(name);
  Changed();
}

void Control::UserClick() {
  if (!enabled_ || !visible_ || !OnClick) return;
  owner_.Guard(OnClick);
}

Label::Label(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::Label, std::move(name), bounds) {}

Memo::Memo(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::Memo, std::move(name), bounds) {
  SetColor(0xFFFFFF);
}

std::string Memo::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  // The last line carries no line break unless the text ended in one.
  if (!lines_.empty() && !endsInBreak_) text.resize(text.size() - 2);
  return text;
}

void Memo::SetText(const std::string& text) {
  lines_.clear();
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines_.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  endsInBreak_ = !text.empty() && line.empty() && !lines_.empty();
  if (!endsInBreak_ && !text.empty()) lines_.push_back(line);
  highlightStart_ = highlightLength_ = 0;
  Changed();
}

void Memo::SetHighlight(std::size_t start, std::size_t length) {
  const std::size_t size = Text().size();
  start = std::min(start, size);
  length = std::min(length, size - start);
  if (length == 0) start = 0;
  if (start == highlightStart_ && length == highlightLength_) return;
  highlightStart_ = start;
  highlightLength_ = length;
  Changed();
}

void Memo::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Changed();
}

void Memo::UserSetText(const std::string& text) {
  if (readOnly_) return;
  SetText(text);
}

Button::Button(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::Button, std::move(name), bounds) {}

void Button::UserClick() {
  if (!Enabled() || !Visible()) return;
  if (modalResult_ != mrNone) Owner().SetModalResult(modalResult_);
  if (OnClick) Owner().Guard(OnClick);
}

CheckBox::CheckBox(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::CheckBox, std::move(name), bounds) {}

void CheckBox::SetChecked(bool checked) {
  checked_ = checked;
  Changed();
}

void CheckBox::UserClick() {
  if (!Enabled() || !Visible()) return;
  SetChecked(!checked_);
  if (OnClick) Owner().Guard(OnClick);
}

ComboBox::ComboBox(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::ComboBox, std::move(name), bounds) {
  SetColor(0xFFFFFF);
}

void ComboBox::SetItemText(int index, std::string text) {
  items_.at(index).text = std::move(text);
  Changed();
}

void ComboBox::AddItem(std::string text, std::shared_ptr<void> object) {
  items_.push_back({std::move(text), std::move(object)});
  Changed();
}

void ComboBox::SetItemIndex(int index) {
  itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
  Changed();
}

std::string ComboBox::SelectedText() const {
  return itemIndex_ >= 0 ? items_[itemIndex_].text : std::string();
}

void ComboBox::UserSelect(int index) {
  if (!Enabled()) return;
  SetItemIndex(index);
}

Bevel::Bevel(Form& owner, Control* parent, std::string name, Rect bounds, Style style)
    : Control(owner, parent, ControlKind::Bevel, std::move(name), bounds), style_(style) {}

Panel::Panel(Form& owner, Control* parent, std::string name, Rect bounds, BevelKind bevel)
    : Control(owner, parent, ControlKind::Panel, std::move(name), bounds), bevel_(bevel) {}

Image::Image(Form& owner, Control* parent, std::string name, Rect bounds, std::string picture)
    : Control(owner, parent, ControlKind::Image, std::move(name), bounds),
      picture_(std::move(picture)) {}

namespace {

constexpr std::uint8_t kPageUp = 0x21, kPageDown = 0x22;

// The position inside [min, max], with max below min taken as min.
int Clamped(int position, int min, int max) { return std::clamp(position, min, std::max(min, max)); }

}  // namespace

TrackBar::TrackBar(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::TrackBar, std::move(name), bounds) {}

void TrackBar::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  position_ = Clamped(position_, min_, max_);
  Changed();
}

void TrackBar::SetPosition(int position) {
  position_ = Clamped(position, min_, max_);
  Changed();
}

void TrackBar::SetFrequency(int frequency) {
  frequency_ = frequency;
  Changed();
}

void TrackBar::UserSetPosition(int position) {
  if (!Enabled() || !Visible()) return;
  int before = position_;
  SetPosition(position);
  if (position_ != before && OnChange) Owner().Guard(OnChange);
}

bool TrackBar::UserKey(std::uint8_t key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      UserSetPosition(position_ - lineSize_);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      UserSetPosition(position_ + lineSize_);
      return true;
    case kPageUp:
      UserSetPosition(position_ - pageSize_);
      return true;
    case kPageDown:
      UserSetPosition(position_ + pageSize_);
      return true;
    case VK_HOME:
      UserSetPosition(min_);
      return true;
    case VK_END:
      UserSetPosition(max_);
      return true;
    default:
      return false;
  }
}

ProgressBar::ProgressBar(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::ProgressBar, std::move(name), bounds) {}

void ProgressBar::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  position_ = Clamped(position_, min_, max_);
  Changed();
}

void ProgressBar::SetPosition(int position) {
  position_ = Clamped(position, min_, max_);
  Changed();
}

HotKeyEdit::HotKeyEdit(Form& owner, Control* parent, std::string name, Rect bounds)
    : Control(owner, parent, ControlKind::HotKeyEdit, std::move(name), bounds) {
  SetColor(0xFFFFFF);
}

void HotKeyEdit::SetValue(KeyCombination value) {
  value_ = value;
  Changed();
}

std::string HotKeyEdit::Text() const { return KeyCombinationText(value_); }

bool HotKeyEdit::UserKeyDown(std::uint8_t key, std::uint8_t modifiers) {
  if (!Enabled() || !Visible()) return false;
  const bool command = modifiers & (MOD_CONTROL | MOD_ALT);
  if (key == VK_TAB) return false;
  if ((key == VK_RETURN || key == VK_ESCAPE) && !command) return false;
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return true;
  KeyCombination value{key, modifiers};
  if ((key == VK_BACK || key == VK_DELETE) && modifiers == 0)
    value = {};
  else if (KeyName(key).empty())
    return false;
  if (value == value_) return true;
  SetValue(value);
  if (OnChange) Owner().Guard(OnChange);
  return true;
}

}  // namespace ressona::ui
