// ressonactl: runs one of a running Ressona's hot-key actions over the session bus, so that
// a key bound by the desktop (a Wayland compositor, GNOME, KDE) does what F7-F11 do under X11.
// A command of its own: every argument of ressona itself is text to read.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/SessionBusNames.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
// Ressona answers at once and runs the action afterwards; a copy that does not answer in this
// time is not going to.
constexpr int kAnswerWaitMs = 10000;

std::string Usage() {
  std::string actions;
  for (std::string_view name : ressona::kBusActionNames) actions += " " + std::string(name);
  return "usage: ressonactl ACTION\n"
         "\n"
         "Runs an action of the running Ressona as its hot key would:\n"
         "  F7     reads the whole document of the focused application\n"
         "  F8     reads its selection\n"
         "  F9     reads the clipboard\n"
         "  F10    reads word by word from the caret\n"
         "  F11    stops the reading\n"
         "  pause  pauses or continues the reading\n"
         "Actions:" + actions + "\n"
         "F7-F10 act only while their boxes in Ressona's window are checked, and nothing is\n"
         "read while a screen locker holds the keyboard; F11 always stops.\n"
         "Exit status: 0 done, 1 Ressona not running or the action unknown, 2 bad usage.\n";
}

int Fail(const std::string& why) {
  std::fputs(("ressonactl: " + why + "\n").c_str(), stderr);
  return kFailed;
}

constexpr char kNotRunning[] = "Ressona is not running (no org.tramuc.Ressona on the session bus)";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
    std::fputs(Usage().c_str(), stderr);
    return kUsageError;
  }
  int qtArgc = 1;
  QCoreApplication application(qtArgc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Fail(kNotRunning);
  QDBusMessage call = QDBusMessage::createMethodCall(ressona::kBusName, ressona::kBusPath,
                                                     ressona::kBusInterface, "Action");
  call << QString::fromLocal8Bit(argv[1]);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerWaitMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return 0;
  const QDBusError error(reply);
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
      return Fail(kNotRunning);
    case QDBusError::NoReply:
    case QDBusError::Timeout:
      return Fail("Ressona did not answer within " + std::to_string(kAnswerWaitMs / 1000) + " s");
    default:
      return Fail(error.message().toStdString());
  }
}
