#include "AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace ressona::linux_ground {

namespace {

constexpr const char* kRoleProperty = "ressonaAccessibleRole";

// Reads the role each time it is asked, so that a form that becomes a dialog says so.
class WidgetWithRole : public QAccessibleWidget {
 public:
  explicit WidgetWithRole(QWidget* widget) : QAccessibleWidget(widget) {}
  QAccessible::Role role() const override {
    return static_cast<QAccessible::Role>(widget()->property(kRoleProperty).toInt());
  }
};

// Qt asks the factories installed last first, so this one comes before Qt's own.
QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property(kRoleProperty).isValid())
    return nullptr;
  return new WidgetWithRole(static_cast<QWidget*>(object));
}

}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
  [[maybe_unused]] static const bool installed = [] {
    QAccessible::installFactory(&RoleFactory);
    return true;
  }();
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace ressona::linux_ground
