#include "TrackBarSlider.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "HandlerErrors.h"
#include "common/VirtualKeys.h"

namespace ressona::linux_ground {

namespace {

constexpr std::uint8_t kPageUp = 0x21, kPageDown = 0x22;

std::uint8_t VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return kPageUp;
    case Qt::Key_PageDown: return kPageDown;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    default: return 0;
  }
}

}  // namespace

TrackBarSlider::TrackBarSlider(ui::TrackBar& control, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), control_(control) {
  setTickPosition(QSlider::TicksBelow);
  // The program's own changes come with the signals blocked, so this is the user's.
  connect(this, &QSlider::valueChanged, this, [this](int value) {
    RunCatching([&] { control_.UserSetPosition(value); });
    QSignalBlocker blocker(this);
    setValue(control_.Position());
  });
}

void TrackBarSlider::keyPressEvent(QKeyEvent* event) {
  std::uint8_t key = VirtualKeyOf(event->key());
  bool taken = false;
  if (key != 0 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    RunCatching([&] { taken = control_.UserKey(key); });
  if (taken)
    event->accept();
  else
    event->ignore();
}

}  // namespace ressona::linux_ground
