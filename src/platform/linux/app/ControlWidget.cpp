#include "ControlWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>

#include "AccessibleRoles.h"
#include "ComboEdit.h"
#include "HandlerErrors.h"
#include "HotKeyField.h"
#include "MemoEdit.h"
#include "TrackBarSlider.h"
#include "WidgetLook.h"
#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// A click on a control that is drawn on its parent (a label, a bevel, an image, a panel):
// the press and the release both inside it, as Windows counts one. The control keeps every
// mouse button to itself, as on Windows: a click on a picture is not also a click on its
// panel or on the form behind it. A disabled control lets its clicks through to its parent.
class ClickFilter : public QObject {
 public:
  ClickFilter(ui::Control& control, QWidget& widget) : QObject(&widget), control_(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isEnabled()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
          RunCatching([this] { control_.UserClick(); });
        return true;
      }
      default:
        return false;
    }
  }

 private:
  ui::Control& control_;
};

// The memo's text as the program holds it: Windows-1252, lines broken by LF. The raw text
// keeps no-break spaces, which toPlainText would turn into blanks.
std::string MemoText(const QPlainTextEdit& edit) {
  QString text = edit.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return Utf8ToAnsi(text.toStdString());
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

QWidget* CreateMemo(ui::Memo& memo, QWidget& parent, Clipboard& clipboard) {
  auto* edit = new MemoEdit(clipboard, &parent);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes on to the next control, as in a Windows memo.
  edit->setTabChangesFocus(true);
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&memo, edit] {
    std::string text = MemoText(*edit);
    if (text == WithoutCarriageReturns(memo.Text())) return;
    RunCatching([&] { memo.UserSetText(text); });
  });
  return edit;
}

QWidget* CreateButton(ui::Button& button, QWidget& parent) {
  auto* push = new QPushButton(&parent);
  QObject::connect(push, &QPushButton::clicked, push,
                   [&button] { RunCatching([&] { button.UserClick(); }); });
  return push;
}

QWidget* CreateCheckBox(ui::CheckBox& check, QWidget& parent) {
  auto* box = new QCheckBox(&parent);
  // Qt has toggled the box already; the control toggles itself in UserClick, so the box
  // is set back to the control's state rather than toggled twice.
  QObject::connect(box, &QCheckBox::clicked, box, [&check, box] {
    RunCatching([&] { check.UserClick(); });
    QSignalBlocker blocker(box);
    box->setChecked(check.Checked());
  });
  return box;
}

QWidget* CreateComboBox(ui::ComboBox& combo, QWidget& parent, Clipboard& clipboard) {
  auto* box = new QComboBox(&parent);
  box->setEditable(true);
  box->setLineEdit(new ComboEdit(clipboard, box));
  box->setInsertPolicy(QComboBox::NoInsert);
  // activated comes from the user only, never from setCurrentIndex.
  QObject::connect(box, &QComboBox::activated, box, [&combo, box](int index) {
    RunCatching([&] { combo.UserSelect(index); });
    QSignalBlocker blocker(box);
    box->setCurrentIndex(combo.ItemIndex());
  });
  return box;
}

QLabel* CreateClickableLabel(ui::Control& control, QWidget& parent) {
  auto* label = new QLabel(&parent);
  label->setTextFormat(Qt::PlainText);
  label->installEventFilter(new ClickFilter(control, *label));
  return label;
}

QFrame::Shadow BevelShadow(ui::Bevel::Style style) {
  return style == ui::Bevel::Style::Raised ? QFrame::Raised : QFrame::Sunken;
}

void ShowMemo(const ui::Memo& memo, QPlainTextEdit& edit) {
  edit.setReadOnly(memo.ReadOnly());
  edit.setLineWrapMode(memo.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  std::string text = WithoutCarriageReturns(memo.Text());
  // Text the user has just typed is already there: setting it again would move the caret.
  if (MemoText(edit) != text) edit.setPlainText(QString::fromStdString(AnsiToUtf8(text)));
  static_cast<MemoEdit&>(edit).ShowHighlight(memo);
}

void ShowComboBox(const ui::ComboBox& combo, QComboBox& box) {
  bool sameItems = box.count() == combo.Count();
  for (int i = 0; sameItems && i < combo.Count(); ++i)
    sameItems = box.itemText(i) == CaptionText(combo.ItemText(i));
  if (!sameItems) {
    box.clear();
    for (int i = 0; i < combo.Count(); ++i) box.addItem(CaptionText(combo.ItemText(i)));
  }
  box.setMaxVisibleItems(combo.DropDownCount());
  box.setCurrentIndex(combo.ItemIndex());
}

void ShowImage(const ui::Image& image, QLabel& label) {
  QPixmap picture(QStringLiteral(":/pictures/") + CaptionText(image.Picture()));
  if (picture.isNull()) {
    // Not drawn yet: a neutral framed area keeps the form's layout readable.
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setPixmap(QPixmap());
  } else {
    label.setFrameStyle(QFrame::NoFrame);
    label.setPixmap(picture);
    if (image.AutoSize()) label.resize(picture.deviceIndependentSize().toSize());
  }
  label.setAlignment(image.Centered() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

bool TakesFocus(ui::ControlKind kind) {
  using enum ui::ControlKind;
  return kind == Memo || kind == Button || kind == CheckBox || kind == ComboBox ||
         kind == TrackBar || kind == HotKeyEdit;
}

void ShowTrackBar(const ui::TrackBar& track, QSlider& slider) {
  slider.setRange(track.Min(), track.Max());
  slider.setValue(track.Position());
  slider.setSingleStep(track.LineSize());
  slider.setPageStep(track.PageSize());
  slider.setTickInterval(track.Frequency());
}

void ShowProgressBar(const ui::ProgressBar& progress, QProgressBar& bar) {
  bar.setRange(progress.Min(), progress.Max());
  bar.setValue(progress.Position());
}

}  // namespace

bool IsGraphicControl(const ui::Control& control) {
  using enum ui::ControlKind;
  ui::ControlKind kind = control.Kind();
  return kind == Label || kind == Bevel || kind == Image;
}

QWidget* CreateControlWidget(ui::Control& control, QWidget& parent, Clipboard& clipboard) {
  QWidget* widget = nullptr;
  switch (control.Kind()) {
    case ui::ControlKind::Memo:
      widget = CreateMemo(static_cast<ui::Memo&>(control), parent, clipboard);
      break;
    case ui::ControlKind::Button:
      widget = CreateButton(static_cast<ui::Button&>(control), parent);
      break;
    case ui::ControlKind::CheckBox:
      widget = CreateCheckBox(static_cast<ui::CheckBox&>(control), parent);
      break;
    case ui::ControlKind::ComboBox:
      widget = CreateComboBox(static_cast<ui::ComboBox&>(control), parent, clipboard);
      break;
    case ui::ControlKind::Bevel: {
      auto* frame = new QFrame(&parent);
      frame->setFrameStyle(QFrame::Panel |
                           BevelShadow(static_cast<ui::Bevel&>(control).GetStyle()));
      frame->installEventFilter(new ClickFilter(control, *frame));
      SetAccessibleRole(*frame, QAccessible::Grouping);
      widget = frame;
      break;
    }
    case ui::ControlKind::Label:
    case ui::ControlKind::Image:
      widget = CreateClickableLabel(control, parent);
      break;
    case ui::ControlKind::Panel:
      widget = CreateClickableLabel(control, parent);
      SetAccessibleRole(*widget, QAccessible::Grouping);
      break;
    case ui::ControlKind::TrackBar:
      widget = new TrackBarSlider(static_cast<ui::TrackBar&>(control), &parent);
      break;
    case ui::ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(&parent);
      bar->setTextVisible(false);
      widget = bar;
      break;
    }
    case ui::ControlKind::HotKeyEdit:
      widget = new HotKeyField(static_cast<ui::HotKeyEdit&>(control), &parent);
      break;
  }
  widget->setObjectName(QString::fromStdString(control.Name()));
  ShowControlState(control, *widget);
  return widget;
}

void ShowControlState(const ui::Control& control, QWidget& widget) {
  QSignalBlocker blocker(&widget);
  ui::Rect bounds = control.Bounds();
  widget.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  widget.setEnabled(control.Enabled());
  widget.setVisible(control.Visible());
  ApplyLook(widget, control.GetFont(), control.Color());
  widget.setToolTip(CaptionText(control.Hint()));
  // Named alike whatever the widget: Qt would give a picture, a list or a memo no name.
  QString name = control.AccessibleName().empty() ? PlainCaptionText(control.Caption())
                                                  : CaptionText(control.AccessibleName());
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
  if (control.HandCursor())
    widget.setCursor(Qt::PointingHandCursor);
  else
    widget.unsetCursor();
  if (TakesFocus(control.Kind()))
    widget.setFocusPolicy(control.TabOrder() < 0 ? Qt::NoFocus : Qt::StrongFocus);

  switch (control.Kind()) {
    case ui::ControlKind::Label: {
      const auto& label = static_cast<const ui::Label&>(control);
      auto& qlabel = static_cast<QLabel&>(widget);
      qlabel.setText(PlainCaptionText(label.Caption()));
      qlabel.setWordWrap(label.WordWrap());
      qlabel.setAlignment((label.Centered() ? Qt::AlignHCenter : Qt::AlignLeft) |
                          (label.VerticallyCentered() ? Qt::AlignVCenter : Qt::AlignTop));
      // A one-line label grows to show its whole caption, as the form library sizes labels
      // to their text: a translated caption or a wider font must not be cut off.
      if (!label.WordWrap())
        qlabel.resize(qlabel.size().expandedTo(qlabel.sizeHint()));
      break;
    }
    case ui::ControlKind::Memo:
      ShowMemo(static_cast<const ui::Memo&>(control), static_cast<QPlainTextEdit&>(widget));
      break;
    case ui::ControlKind::Button: {
      const auto& button = static_cast<const ui::Button&>(control);
      auto& push = static_cast<QPushButton&>(widget);
      push.setText(CaptionText(button.Caption()));
      // Draws the default button's frame; Enter itself is handled by the form's window.
      push.setDefault(button.IsDefault());
      break;
    }
    case ui::ControlKind::CheckBox: {
      auto& box = static_cast<QCheckBox&>(widget);
      box.setText(CaptionText(control.Caption()));
      box.setChecked(static_cast<const ui::CheckBox&>(control).Checked());
      break;
    }
    case ui::ControlKind::ComboBox:
      ShowComboBox(static_cast<const ui::ComboBox&>(control), static_cast<QComboBox&>(widget));
      break;
    case ui::ControlKind::Bevel:
      break;
    case ui::ControlKind::Panel: {
      const auto& panel = static_cast<const ui::Panel&>(control);
      auto& qlabel = static_cast<QLabel&>(widget);
      // An outer bevel raised around an inner lowered one draws as Qt's raised box.
      qlabel.setFrameStyle(panel.Bevel() == ui::Panel::BevelKind::LoweredInner
                               ? QFrame::Box | QFrame::Raised
                               : QFrame::Panel | QFrame::Sunken);
      qlabel.setText(PlainCaptionText(panel.Caption()));
      qlabel.setAlignment(Qt::AlignCenter);
      break;
    }
    case ui::ControlKind::Image:
      ShowImage(static_cast<const ui::Image&>(control), static_cast<QLabel&>(widget));
      break;
    case ui::ControlKind::TrackBar:
      ShowTrackBar(static_cast<const ui::TrackBar&>(control), static_cast<QSlider&>(widget));
      break;
    case ui::ControlKind::ProgressBar:
      ShowProgressBar(static_cast<const ui::ProgressBar&>(control),
                      static_cast<QProgressBar&>(widget));
      break;
    case ui::ControlKind::HotKeyEdit:
      static_cast<QLineEdit&>(widget).setText(
          QString::fromStdString(AnsiToUtf8(static_cast<const ui::HotKeyEdit&>(control).Text())));
      break;
  }
}

}  // namespace ressona::linux_ground
