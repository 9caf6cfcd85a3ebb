#include "AccessibilityStatus.h"

#include <atspi/atspi.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace ressona::linux_ground {

namespace {

// Long enough for the session bus to start the launcher on demand; nobody waits for it.
constexpr int kLauncherLimitMs = 10000;

DBusMessage* SetIsEnabled() {
  DBusMessage* message = dbus_message_new_method_call(
      "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set");
  const char* interface = "org.a11y.Status";
  const char* property = "IsEnabled";
  dbus_bool_t enabled = TRUE;
  DBusMessageIter arguments;
  DBusMessageIter value;
  dbus_message_iter_init_append(message, &arguments);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &interface);
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &property);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING,
                                   &value);
  dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &enabled);
  dbus_message_iter_close_container(&arguments, &value);
  return message;
}

}  // namespace

AccessibilityStatus::AccessibilityStatus(std::function<void(Answer)> done)
    : done_(std::move(done)) {
  // Only the address the session gives: libdbus would otherwise try to start a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') return;
  DBusError error;
  dbus_error_init(&error);
  session_ = dbus_connection_open_private(address, &error);
  if (session_ == nullptr || !dbus_bus_register(session_, &error)) {
    dbus_error_free(&error);
    return;
  }
  dbus_connection_set_exit_on_disconnect(session_, FALSE);
  // The reply is read and handed to OnReply by GLib's default main context: Qt's UI thread.
  atspi_dbus_connection_setup_with_g_main(session_, nullptr);
  DBusMessage* message = SetIsEnabled();
  if (dbus_connection_send_with_reply(session_, message, &pending_, kLauncherLimitMs) &&
      pending_ != nullptr)
    dbus_pending_call_set_notify(pending_, &AccessibilityStatus::OnReply, this, nullptr);
  dbus_message_unref(message);
}

AccessibilityStatus::~AccessibilityStatus() {
  if (pending_ != nullptr) {
    dbus_pending_call_cancel(pending_);
    dbus_pending_call_unref(pending_);
  }
  if (session_ != nullptr) {
    dbus_connection_close(session_);
    dbus_connection_unref(session_);
  }
}

// UI thread.
void AccessibilityStatus::OnReply(DBusPendingCall* pending, void* self) {
  auto* status = static_cast<AccessibilityStatus*>(self);
  DBusMessage* reply = dbus_pending_call_steal_reply(pending);
  Answer answer = Answer::Enabled;
  if (reply == nullptr) {
    answer = Answer::NoAnswer;
  } else if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR) {
    const char* name = dbus_message_get_error_name(reply);
    answer = name != nullptr && std::strcmp(name, DBUS_ERROR_NO_REPLY) == 0 ? Answer::NoAnswer
                                                                            : Answer::Refused;
  }
  if (reply != nullptr) dbus_message_unref(reply);
  status->done_(answer);
}

}  // namespace ressona::linux_ground
