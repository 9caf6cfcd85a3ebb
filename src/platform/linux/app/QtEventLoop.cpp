#include "QtEventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimerEvent>

#include "HandlerErrors.h"

namespace ressona::linux_ground {

// Lives on the UI thread: Qt delivers its timer events and the queued posted tasks there.
class QtEventLoop::Receiver : public QObject {
 public:
  explicit Receiver(QtEventLoop& loop) : loop_(loop) {}

 protected:
  void timerEvent(QTimerEvent* event) override { loop_.TimerFired(event->timerId()); }

 private:
  QtEventLoop& loop_;
};

QtEventLoop::QtEventLoop() : receiver_(std::make_unique<Receiver>(*this)) {}

QtEventLoop::~QtEventLoop() = default;

TimerId QtEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) {
  int qtId = receiver_->startTimer(static_cast<int>(intervalMs), Qt::PreciseTimer);
  if (qtId == 0) return 0;
  TimerId id = nextId_++;
  timers_[id] = {qtId, std::make_shared<std::function<void()>>(std::move(onTick))};
  byQtId_[qtId] = id;
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  auto timer = timers_.find(id);
  if (timer == timers_.end()) return;
  receiver_->killTimer(timer->second.qtId);
  byQtId_.erase(timer->second.qtId);
  timers_.erase(timer);
}

// Qt does not activate a timer again while its timer event is being handled, so a loop
// nested in a tick would never see that timer tick. The tick is posted instead, and
// runs outside Qt's timer activation; while it waits, the timer's next expiries add none.
void QtEventLoop::TimerFired(int qtId) {
  auto id = byQtId_.find(qtId);
  if (id == byQtId_.end()) return;
  Timer& timer = timers_.at(id->second);
  if (timer.tickWaiting) return;
  timer.tickWaiting = true;
  QMetaObject::invokeMethod(
      receiver_.get(), [this, tick = id->second] { Tick(tick); }, Qt::QueuedConnection);
}

void QtEventLoop::Tick(TimerId id) {
  auto timer = timers_.find(id);
  // Stopped while its tick waited: the tick is dropped.
  if (timer == timers_.end()) return;
  timer->second.tickWaiting = false;
  // Held by a copy: the tick may stop its own timer.
  std::shared_ptr<std::function<void()>> onTick = timer->second.onTick;
  RunCatching(*onTick);
  WakeAfterHandler();
}

// Any thread: a queued call is delivered on the receiver's thread, in posting order.
void QtEventLoop::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      receiver_.get(),
      [task = std::move(task)] {
        RunCatching(task);
        WakeAfterHandler();
      },
      Qt::QueuedConnection);
}

// As Windows' ProcessMessages, until nothing is left: a task posted by a task that runs
// here runs here too, and so does a tick that a due timer posts.
void QtEventLoop::ProcessMessages() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  bool dispatched = true;
  while (dispatched) {
    SendPostedTasks();
    dispatched = dispatcher->processEvents(QEventLoop::AllEvents);
    RethrowCaught();
  }
}

void QtEventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    SendPostedTasks();
    if (done()) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    RethrowCaught();
  }
}

// Tasks posted before an outer dispatch began are in that dispatch's hands, and glib
// does not offer them again to a loop nested in one of them: they are sent from here.
void QtEventLoop::SendPostedTasks() {
  QCoreApplication::sendPostedEvents();
  RethrowCaught();
}

// A wait that follows a task or a tick returns at once, so the loop checks done() again:
// a dispatcher that handed out posted events before its wait would otherwise sleep on.
void QtEventLoop::WakeAfterHandler() { QAbstractEventDispatcher::instance()->wakeUp(); }

}  // namespace ressona::linux_ground
