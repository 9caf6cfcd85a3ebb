#pragma once
// Controls of a form as plain state. A change made by the program is shown by the form's
// native window; the user's edits and clicks come back through the User* methods.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyGrab.h"

namespace ressona::ui {

class Form;

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Font {
  std::string name = "MS Sans Serif";
  int height = -11;  // negative: character height in pixels
  bool bold = false;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
};

constexpr std::uint32_t kButtonFace = 0xF0F0F0;
constexpr std::uint32_t kSilver = 0xC0C0C0;

enum class ControlKind {
  Label, Memo, Button, CheckBox, ComboBox, Bevel, Panel, Image, TrackBar, ProgressBar, HotKeyEdit
};

// Modal results, as the form library numbers them.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class Control {
 public:
  Control(Form& owner, Control* parent, ControlKind kind, std::string name, Rect bounds);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Form& Owner() const { return owner_; }
  Control* Parent() const { return parent_; }  // nullptr: placed on the form itself

  Rect Bounds() const { return bounds_; }
  void SetBounds(Rect bounds);
  const std::string& Caption() const { return caption_; }  // Windows-1252
  void SetCaption(std::string caption);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int TabOrder() const { return tabOrder_; }  // -1: takes no focus
  void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
  const Font& GetFont() const { return font_; }
  void SetFont(Font font);
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }
  bool HandCursor() const { return handCursor_; }
  void SetHandCursor(bool hand) { handCursor_ = hand; }
  // What a screen reader calls the control, in Windows-1252. Empty: its caption without the
  // "&" marks; a control that shows no caption (a memo, a list, a picture) is given one.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string name);

  std::function<void()> OnClick;
  // A click by the user: nothing while the control is disabled or hidden.
  virtual void UserClick();

 protected:
  void Changed();

 private:
  Form& owner_;
  Control* parent_;
  ControlKind kind_;
  std::string name_;
  Rect bounds_;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  int tabOrder_ = -1;
  Font font_;
  std::uint32_t color_ = kButtonFace;
  std::string hint_;
  bool handCursor_ = false;
  std::string accessibleName_;
};

class Label : public Control {
 public:
  Label(Form& owner, Control* parent, std::string name, Rect bounds);
  bool Centered() const { return centered_; }
  void SetCentered(bool centered) { centered_ = centered; }
  // The caption in the middle of the label's height rather than at its top.
  bool VerticallyCentered() const { return verticallyCentered_; }
  void SetVerticallyCentered(bool centered) { verticallyCentered_ = centered; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

 private:
  bool centered_ = false;
  bool verticallyCentered_ = false;
  bool wordWrap_ = false;
};

// A multi-line edit control. Its text is its lines joined by CR LF.
class Memo : public Control {
 public:
  Memo(Form& owner, Control* parent, std::string name, Rect bounds);
  std::string Text() const;
  // Breaks the text into lines at CR LF, CR or LF.
  void SetText(const std::string& text);
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { SetText(""); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
  // The user edited the text in the window.
  void UserSetText(const std::string& text);
  // A range of Text() shown marked apart from the user's selection and caret, and kept in
  // view: the word being read aloud. Clipped to the text; a length of 0 marks nothing.
  // Setting the text takes the mark away.
  void SetHighlight(std::size_t start, std::size_t length);
  void ClearHighlight() { SetHighlight(0, 0); }
  std::size_t HighlightStart() const { return highlightStart_; }
  std::size_t HighlightLength() const { return highlightLength_; }

 private:
  std::vector<std::string> lines_;
  bool endsInBreak_ = false;  // the text ended in a line break
  bool readOnly_ = false;
  bool wordWrap_ = true;
  std::size_t highlightStart_ = 0;
  std::size_t highlightLength_ = 0;
};

// A push button or a bitmap button; a non-zero ModalResult closes a modal form.
class Button : public Control {
 public:
  Button(Form& owner, Control* parent, std::string name, Rect bounds);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool IsDefault() const { return default_; }  // Enter presses it
  void SetDefault(bool value) { default_ = value; }
  bool IsCancel() const { return cancel_; }  // Esc presses it
  void SetCancel(bool value) { cancel_ = value; }
  // Sets the form's modal result first, then runs OnClick.
  void UserClick() override;

 private:
  int modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& owner, Control* parent, std::string name, Rect bounds);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // Toggles, then runs OnClick.
  void UserClick() override;

 private:
  bool checked_ = false;
};

// A drop-down combo box with an edit field. Each item has a text and an owned object.
class ComboBox : public Control {
 public:
  struct Item {
    std::string text;
    std::shared_ptr<void> object;
  };
  ComboBox(Form& owner, Control* parent, std::string name, Rect bounds);
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& ItemText(int index) const { return items_.at(index).text; }
  void SetItemText(int index, std::string text);
  const std::shared_ptr<void>& ItemObject(int index) const { return items_.at(index).object; }
  void AddItem(std::string text, std::shared_ptr<void> object = nullptr);
  int ItemIndex() const { return itemIndex_; }  // -1: none selected
  void SetItemIndex(int index);
  // The text of the selected item, or empty.
  std::string SelectedText() const;
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count) { dropDownCount_ = count; }
  // The user picked an item in the window.
  void UserSelect(int index);

 private:
  std::vector<Item> items_;
  int itemIndex_ = -1;
  int dropDownCount_ = 8;
};

class Bevel : public Control {
 public:
  enum class Style { Lowered, Raised };
  Bevel(Form& owner, Control* parent, std::string name, Rect bounds, Style style);
  Style GetStyle() const { return style_; }

 private:
  Style style_;
};

class Panel : public Control {
 public:
  enum class BevelKind { LoweredInner, LoweredOuter };
  Panel(Form& owner, Control* parent, std::string name, Rect bounds, BevelKind bevel);
  BevelKind Bevel() const { return bevel_; }

 private:
  BevelKind bevel_;
};

// A picture: the name of an image the ground draws (a resource name), centred or not.
class Image : public Control {
 public:
  Image(Form& owner, Control* parent, std::string name, Rect bounds, std::string picture);
  const std::string& Picture() const { return picture_; }
  bool Centered() const { return centered_; }
  void SetCentered(bool centered) { centered_ = centered; }
  // The ground shows the picture at its own size, from the designed top-left corner.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

 private:
  std::string picture_;
  bool centered_ = false;
  bool autoSize_ = false;
};

// A slider over a range of whole numbers, as Windows' trackbar: Left and Up move it LineSize
// towards Min, Right and Down towards Max, PageUp and PageDown by PageSize, Home and End to
// the ends. OnChange runs for the user's moves only, as the program's own changes are known
// to it.
class TrackBar : public Control {
 public:
  TrackBar(Form& owner, Control* parent, std::string name, Rect bounds);
  int Min() const { return min_; }
  int Max() const { return max_; }
  // A max below min is taken as min; the position moves inside the new range.
  void SetRange(int min, int max);
  int Position() const { return position_; }
  // Kept inside the range.
  void SetPosition(int position);
  int LineSize() const { return lineSize_; }
  void SetLineSize(int size) { lineSize_ = size; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int size) { pageSize_ = size; }
  // The distance between tick marks.
  int Frequency() const { return frequency_; }
  void SetFrequency(int frequency);

  std::function<void()> OnChange;
  // The user dragged the slider: nothing while it is disabled or hidden.
  void UserSetPosition(int position);
  // A key pressed while it has the focus; false for a key it leaves to the form.
  bool UserKey(std::uint8_t key);

 private:
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  int lineSize_ = 1;
  int pageSize_ = 2;
  int frequency_ = 1;
};

// A bar that fills from Min to Max as Position grows; it takes no input.
class ProgressBar : public Control {
 public:
  ProgressBar(Form& owner, Control* parent, std::string name, Rect bounds);
  int Min() const { return min_; }
  int Max() const { return max_; }
  // A max below min is taken as min; the position moves inside the new range.
  void SetRange(int min, int max);
  int Position() const { return position_; }
  // Kept inside the range.
  void SetPosition(int position);

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

// A field that takes a key combination, as Windows' hot key control: the user focuses it and
// presses the combination, and it shows its text ("Ctrl+Alt+R"). Backspace or Delete alone
// empties it. Tab, and Enter and Esc without Ctrl or Alt, are left to the form, which stays
// operable from the keyboard; so are keys without a name. OnChange runs for the user's
// changes only.
class HotKeyEdit : public Control {
 public:
  HotKeyEdit(Form& owner, Control* parent, std::string name, Rect bounds);
  // Key 0: empty.
  KeyCombination Value() const { return value_; }
  void SetValue(KeyCombination value);
  // What the field shows; empty when it holds nothing.
  std::string Text() const;

  std::function<void()> OnChange;
  // The user pressed key (a virtual-key code) with modifiers (MOD_*) held while the field had
  // the focus; false when it leaves the key to the form. A modifier key alone is taken and
  // changes nothing.
  bool UserKeyDown(std::uint8_t key, std::uint8_t modifiers);

 private:
  KeyCombination value_;
};

}  // namespace ressona::ui
