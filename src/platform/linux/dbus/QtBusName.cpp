#include "QtBusName.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>
#include <string>

#include "common/SessionBusNames.h"

namespace ressona::linux_ground {

namespace {

// How long a start waits for the running copy to read its request: a copy that hangs must
// not hang the start with it.
constexpr int kReadRequestWaitMs = 10000;
// Longer than any action's name; a longer argument is refused without being compared.
constexpr qsizetype kLongestName = 32;

constexpr char kIntrospection[] =
    "  <interface name=\"org.tramuc.Ressona\">\n"
    "    <method name=\"Action\"><arg name=\"name\" type=\"s\" direction=\"in\"/></method>\n"
    "    <method name=\"ReadRequest\"><arg name=\"restore\" type=\"b\" direction=\"in\"/>"
    "</method>\n"
    "  </interface>\n";

void Say(const std::string& line) { std::fputs(("ressona: " + line + "\n").c_str(), stderr); }

}  // namespace

// The object at /org/tramuc/Ressona: it takes each call as a message, so no meta-object
// compiler is needed, and checks its arguments, which come from outside.
class QtBusName::Door : public QDBusVirtualObject {
 public:
  explicit Door(Calls calls) : calls_(std::move(calls)) {}

  QString introspect(const QString&) const override { return kIntrospection; }

  // UI thread.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kBusInterface && !message.interface().isEmpty()) return false;
    const QList<QVariant> arguments = message.arguments();
    if (message.member() == "Action") {
      if (message.signature() != "s") return Refuse(message, connection, "Action takes one string");
      const QString name = arguments.at(0).toString();
      const std::string error =
          name.size() > kLongestName ? calls_.action({}) : calls_.action(name.toStdString());
      if (!error.empty()) return Refuse(message, connection, QString::fromStdString(error));
    } else if (message.member() == "ReadRequest") {
      if (message.signature() != "b")
        return Refuse(message, connection, "ReadRequest takes one boolean");
      calls_.readRequest(arguments.at(0).toBool());
    } else {
      connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                               "no method " + message.member()));
      return true;
    }
    connection.send(message.createReply());
    return true;
  }

 private:
  static bool Refuse(const QDBusMessage& message, const QDBusConnection& connection,
                     const QString& why) {
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, why));
    return true;
  }

  Calls calls_;
};

QtBusName::QtBusName() = default;

QtBusName::~QtBusName() { Release(); }

bool QtBusName::Claim(Calls calls) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    Say("no session bus; ressonactl cannot reach this copy");
    return false;
  }
  door_ = std::make_unique<Door>(std::move(calls));
  if (!bus.registerVirtualObject(kBusPath, door_.get(), QDBusConnection::SingleNode)) {
    Say("the session bus refused the object " + std::string(kBusPath));
    door_.reset();
    return false;
  }
  if (!bus.registerService(kBusName)) {
    bus.unregisterObject(kBusPath);
    door_.reset();
    Say(std::string("another process owns ") + kBusName +
        " on the session bus; ressonactl reaches that one");
    return false;
  }
  named_ = true;
  return true;
}

void QtBusName::Release() {
  if (!door_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (named_) bus.unregisterService(kBusName);
  bus.unregisterObject(kBusPath);
  named_ = false;
  door_.reset();
}

bool QtBusName::CopyRunning() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(kBusName).value();
}

BusName::HandOver QtBusName::AskToReadRequest(bool restore) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return HandOver::NoCopy;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, "ReadRequest");
  call << restore;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kReadRequestWaitMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return HandOver::Done;
  const QDBusError error(reply);
  if (error.type() == QDBusError::ServiceUnknown) {
    Say("the running copy left the session bus before reading the request");
  } else if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout) {
    Say("the running copy did not read the request within " +
        std::to_string(kReadRequestWaitMs / 1000) + " s");
  } else {
    Say("the running copy did not take the request: " + error.message().toStdString());
  }
  return HandOver::Failed;
}

}  // namespace ressona::linux_ground
