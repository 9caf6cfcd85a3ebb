#include "HotKeyField.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "HandlerErrors.h"
#include "companions/hook/KeymapCodes.h"
#include "companions/hook/VirtualKeyCode.h"

namespace ressona::linux_ground {

namespace {

// The key's code in the event's layout group, read as the hook library reads it, so the field
// shows the key the hook will report; 0 for none.
std::uint8_t VirtualKeyOf(const QKeyEvent& event) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || event.nativeScanCode() == 0) return 0;
  auto codes = llibreria_ressona::KeymapCodes::FromServer(x11->connection());
  if (!codes) return 0;
  // The core state carries the group in bits 13 and 14.
  unsigned int group = (event.nativeModifiers() >> 13) & 0x3;
  std::uint32_t code = llibreria_ressona::VirtualKeyFor(
      codes->Symbols(event.nativeScanCode(), group, event.nativeVirtualKey()));
  return code <= 0xFF ? static_cast<std::uint8_t>(code) : 0;
}

std::uint8_t ModifiersOf(const QKeyEvent& event) {
  std::uint8_t modifiers = 0;
  if (event.modifiers() & Qt::ControlModifier) modifiers |= MOD_CONTROL;
  if (event.modifiers() & Qt::AltModifier) modifiers |= MOD_ALT;
  if (event.modifiers() & Qt::ShiftModifier) modifiers |= MOD_SHIFT;
  return modifiers;
}

}  // namespace

HotKeyField::HotKeyField(ui::HotKeyEdit& control, QWidget* parent)
    : QLineEdit(parent), control_(control) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
}

bool HotKeyField::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void HotKeyField::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  std::uint8_t key = VirtualKeyOf(*event);
  if (key != 0) RunCatching([&] { taken = control_.UserKeyDown(key, ModifiersOf(*event)); });
  if (taken)
    event->accept();
  else
    event->ignore();
}

void HotKeyField::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

// The middle button would paste Qt's selection; no button selects text to copy.
void HotKeyField::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
}

void HotKeyField::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ressona::linux_ground
