#include "QtFormWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <vector>

#include "AccessibleRoles.h"
#include "ControlWidget.h"
#include "HandlerErrors.h"
#include "MenuBarView.h"
#include "NativeWindow.h"
#include "WidgetLook.h"
#include "ui/Form.h"
#include "x11/WindowMessages.h"

namespace ressona::linux_ground {

namespace {

Qt::WindowFlags FlagsFor(ui::Form::Border border) {
  Qt::WindowFlags common = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (border == ui::Form::Border::Dialog) return Qt::Dialog | common;
  return Qt::Window | common | Qt::WindowMinimizeButtonHint;
}

// A click on the form's background, where no control lies: the press and the release both
// inside the client area. Controls keep their own clicks, so only the background's come here.
class BackgroundClick : public QObject {
 public:
  BackgroundClick(ui::Form& form, QWidget& client) : QObject(&client), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* client = static_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && client->rect().contains(mouse->position().toPoint()))
      RunCatching([this] { form_.UserClick(); });
    return true;
  }

 private:
  ui::Form& form_;
};

}  // namespace

// The top-level widget: the close box and the Enter and Esc keys go to the form.
class QtFormWindow::TopLevel : public QWidget {
 public:
  explicit TopLevel(QtFormWindow& owner) : owner_(owner) {
    SetAccessibleRole(*this, QAccessible::Window);
  }

 protected:
  // The form decides: a closed form hides itself through Hide().
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    RunCatching([this] { owner_.form_.Close(); });
  }

  // Reached only by keys the focused control leaves alone: Enter in a memo makes a new
  // line, Esc in an open list closes the list.
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
          focused->click();
        else
          owner_.PressButton(&ui::Button::IsDefault);
        break;
      case Qt::Key_Escape:
        owner_.PressButton(&ui::Button::IsCancel);
        break;
      default:
        QWidget::keyPressEvent(event);
    }
  }

 private:
  QtFormWindow& owner_;
};

QtFormWindow::QtFormWindow(ui::Form& form, WindowMessages& ours, Clipboard& clipboard,
                           std::function<void(QtFormWindow&)> onGone)
    : form_(form), ours_(ours), clipboard_(clipboard), onGone_(std::move(onGone)),
      window_(std::make_unique<TopLevel>(*this)), client_(new QWidget(window_.get())) {
  window_->setObjectName(QString::fromStdString(form.Name()));
  window_->setWindowFlags(FlagsFor(form.GetBorder()));
  client_->installEventFilter(new BackgroundClick(form, *client_));
  ShowFormState();
  handle_ = window_->winId();
  SetWindowClass(handle_, form.Name());
  ours_.Register(handle_, [&form](const Message& message) { return form.HandleMessage(message); });
}

QtFormWindow::~QtFormWindow() {
  ours_.Unregister(handle_);
  onGone_(*this);
}

WindowHandle QtFormWindow::Handle() { return handle_; }

void QtFormWindow::Show(bool modal) {
  Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Qt takes a new modality only while the window is hidden.
  if (window_->windowModality() != modality) {
    window_->hide();
    window_->setWindowModality(modality);
  }
  // Centred each time it appears, as a form placed at the screen's centre is. Qt may have
  // taken back the size of an earlier showing from a late X notification meanwhile.
  if (!window_->isVisible()) {
    window_->setFixedSize(size_);
    Centre();
  }
  if (window_->isMinimized())
    window_->showNormal();
  else
    window_->show();
  window_->raise();
  // A window not yet on screen gets the focus from the window manager as it appears. Asking
  // for it now would be answered only once the window is exposed, and so would undo a
  // minimise that start-up makes right after showing.
  if (window_->testAttribute(Qt::WA_Mapped)) window_->activateWindow();
}

void QtFormWindow::Hide() { window_->hide(); }

// Paints and sends the picture to the X server now, while start-up still keeps the
// loop from running.
void QtFormWindow::Repaint() {
  if (window_->isVisible() && !window_->testAttribute(Qt::WA_Mapped)) {
    WaitUntilViewable(handle_);
    // Qt paints a window only once it has handled the window's first expose event,
    // which waits for the loop.
    window_->setAttribute(Qt::WA_Mapped);
  }
  window_->repaint();
  SyncWithServer();
}

void QtFormWindow::FormChanged() { ShowFormState(); }

void QtFormWindow::ControlChanged(ui::Control& control) {
  ShowControlState(control, WidgetFor(control));
}

void QtFormWindow::Minimize() {
  if (!window_->isVisible()) return;
  // A window manager honours the request only for a window it already manages.
  WaitUntilViewable(handle_);
  window_->showMinimized();
}

QWidget& QtFormWindow::WidgetFor(ui::Control& control) {
  auto found = widgets_.find(&control);
  if (found != widgets_.end()) return *found->second;
  QWidget& parent = control.Parent() ? WidgetFor(*control.Parent()) : *client_;
  QWidget* widget = CreateControlWidget(control, parent, clipboard_);
  widgets_[&control] = widget;
  return *widget;
}

void QtFormWindow::ShowFormState() {
  window_->setWindowTitle(CaptionText(form_.Caption()));
  // Qt names a minimised window after its icon text, which is empty.
  window_->setAccessibleName(window_->windowTitle());
  SetAccessibleRole(*window_, form_.GetBorder() == ui::Form::Border::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window);
  int width = form_.ClientWidth();
  int menuHeight = 0;
  if (!form_.Menu().empty()) {
    if (!menu_) {
      menuBar_ = new QMenuBar(window_.get());
      // Always inside the window: the client area is placed below it.
      menuBar_->setNativeMenuBar(false);
      menuBar_->setObjectName(QStringLiteral("MenuBar"));
      menu_ = std::make_unique<MenuBarView>(*menuBar_);
    }
    menu_->Show(form_.Menu());
    menuHeight = menuBar_->heightForWidth(width);
    if (menuHeight <= 0) menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width, menuHeight);
  }
  client_->setGeometry(0, menuHeight, width, form_.ClientHeight());
  // The form always paints its own colour, the button face too.
  QPalette palette;
  palette.setColor(QPalette::Window, ToQColor(form_.Color()));
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);
  client_->setFont(ToQFont(form_.GetFont()));
  // Controls without a cursor of their own show the client area's.
  if (form_.HandCursor())
    client_->setCursor(Qt::PointingHandCursor);
  else
    client_->unsetCursor();
  size_ = QSize(width, form_.ClientHeight() + menuHeight);
  window_->setFixedSize(size_);

  for (const auto& control : form_.Controls()) WidgetFor(*control);
  // Windowed controls lie above the graphic ones, each group in creation order.
  for (const auto& control : form_.Controls())
    if (!IsGraphicControl(*control)) widgets_.at(control.get())->raise();
  ApplyTabOrder();
  if (!window_->isVisible()) Centre();
}

// Tab goes through the controls in their TabOrder; a panel's controls take the panel's place.
void QtFormWindow::ApplyTabOrder() {
  std::vector<QWidget*> chain;
  std::function<void(const ui::Control*)> add = [&](const ui::Control* container) {
    std::vector<const ui::Control*> children;
    for (const auto& control : form_.Controls())
      if (control->Parent() == container) children.push_back(control.get());
    // Controls without a place in the order come last; a panel's children may still have one.
    auto place = [](const ui::Control* c) {
      return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const auto* a, const auto* b) { return place(a) < place(b); });
    for (const ui::Control* child : children) {
      if (child->Kind() == ui::ControlKind::Panel)
        add(child);
      else if (child->TabOrder() >= 0)
        chain.push_back(widgets_.at(child));
    }
  };
  add(nullptr);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Centred on the screen from its geometry: without a window manager nobody else places it.
void QtFormWindow::Centre() {
  QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  QRect area = screen->geometry();
  QSize size = size_ + window_->frameGeometry().size() - window_->geometry().size();
  window_->move(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2);
}

void QtFormWindow::PressButton(bool (ui::Button::*role)() const) {
  for (const auto& control : form_.Controls()) {
    if (control->Kind() != ui::ControlKind::Button) continue;
    if (!(static_cast<const ui::Button&>(*control).*role)()) continue;
    // A disabled or hidden button is passed over, as on Windows.
    auto* push = static_cast<QPushButton*>(widgets_.at(control.get()));
    if (push->isVisible() && push->isEnabled()) {
      push->click();
      return;
    }
  }
}

}  // namespace ressona::linux_ground
