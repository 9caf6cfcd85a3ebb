// Window messages between processes. A child process plays the running copy: a Qt application
// whose window is registered for window messages and whose handler writes each message it
// gets to a pipe. The test process sends as a second start does, with no Qt of its own.
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/HandOver.h"
#include "support/WaitUntil.h"
#include "x11/WindowMessages.h"
#include "x11/X11Desktop.h"
#include "x11/X11MessageFilter.h"
#include "x11/XcbConnection.h"

namespace ressona::linux_ground {
namespace {

constexpr std::uintptr_t kNeverReturns = 99;  // wParam on which the handler hangs

[[noreturn]] void RunRunningCopy(int report) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int argc = 1;
  char name[] = "running-copy";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  WindowMessages ours;
  InstallX11MessageFilter(ours);
  QWindow window;
  window.create();
  ours.Register(window.winId(), [report](const Message& message) -> std::intptr_t {
    dprintf(report, "%u %lu %ld\n", message.msg, static_cast<unsigned long>(message.wParam),
            static_cast<long>(message.lParam));
    if (message.wParam == kNeverReturns) {
      for (;;) pause();
    }
    return message.lParam * 10;
  });
  dprintf(report, "%lu\n", static_cast<unsigned long>(window.winId()));
  application.exec();
  _exit(0);
}

// This test program started again with the variable set is the running copy: it turns into
// one before the tests are reached.
constexpr char kReportVariable[] = "RESSONA_RUNNING_COPY_REPORT";
[[maybe_unused]] const bool kIsRunningCopy = [] {
  if (const char* report = std::getenv(kReportVariable)) RunRunningCopy(std::atoi(report));
  return false;
}();

class RunningCopy {
 public:
  RunningCopy() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      setenv(kReportVariable, std::to_string(fds[1]).c_str(), 1);
      execl("/proc/self/exe", "running-copy", nullptr);
      _exit(127);
    }
    close(fds[1]);
    report_ = fdopen(fds[0], "r");
    window_ = std::stoul(NextReport());
  }
  ~RunningCopy() {
    Kill();
    std::fclose(report_);
  }
  WindowHandle Window() const { return window_; }
  // The next line the child wrote: "msg wParam lParam" for each message its handler got.
  std::string NextReport() {
    char line[128];
    if (!std::fgets(line, sizeof line, report_)) return "(the running copy ended)";
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* report_ = nullptr;
  WindowHandle window_ = 0;
};

// What the hook library does: a message posted to the window, with no answer wanted.
void Post(WindowHandle target, const Message& message) {
  XcbConnection x;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(target);
  event.type = x.Atom(kPostAtom);
  event.data.data32[0] = message.msg;
  event.data.data32[1] = static_cast<std::uint32_t>(message.wParam);
  event.data.data32[2] = ToWire(message.lParam);
  ASSERT_TRUE(x.Succeeded(xcb_send_event_checked(x.get(), 0, event.window,
                                                 XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&event))));
}

class HandOverTest : public ::testing::Test {
 protected:
  WindowMessages none_;  // the sender has no windows of its own
  X11Desktop desktop_{none_};
  RunningCopy copy_;
};

TEST_F(HandOverTest, TheSenderGetsTheHandlersResult) {
  EXPECT_EQ(desktop_.SendMessage(copy_.Window(), Message{WM_USER, 3, -5}), -50);
  EXPECT_EQ(copy_.NextReport(), "1024 3 -5") << "the handler ran before the answer came";
  EXPECT_EQ(desktop_.SendMessage(copy_.Window(), Message{WM_USER, 4, 7}), 70);
  EXPECT_EQ(copy_.NextReport(), "1024 4 7");
}

TEST_F(HandOverTest, OnlyTheProgramsOwnMessagesGetIn) {
  Post(copy_.Window(), Message{WM_HOOK, 'A', 0});
  Post(copy_.Window(), Message{WM_USER + 2, 1, 0});
  constexpr std::uint32_t kWmCommand = 0x0111;
  EXPECT_EQ(desktop_.SendMessage(copy_.Window(), Message{kWmCommand, 1, 2}), 0)
      << "answered unhandled, so the sender does not wait";
  EXPECT_EQ(desktop_.SendMessage(copy_.Window(), Message{WM_USER, 1, 2}), 20);

  EXPECT_EQ(copy_.NextReport(), "1029 65 0");
  EXPECT_EQ(copy_.NextReport(), "1024 1 2");
}

TEST_F(HandOverTest, ARunningCopyKilledMidHandOverReleasesTheSender) {
  std::thread killer([this] {
    EXPECT_EQ(copy_.NextReport(), "1024 99 0");
    copy_.Kill();
  });
  EXPECT_EQ(desktop_.SendMessage(copy_.Window(), Message{WM_USER, kNeverReturns, 0}), 0);
  killer.join();
}

TEST_F(HandOverTest, AWindowThatDoesNotAnswerIsNotWaitedFor) {
  // Another application's window that merely bears the caption would never reply.
  XcbConnection x;
  xcb_window_t stranger = xcb_generate_id(x.get());
  xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, stranger, x.Root(), 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_flush(x.get());
  EXPECT_EQ(desktop_.SendMessage(stranger, Message{WM_USER, 0, 0}), 0);
}

TEST_F(HandOverTest, OnlyARunningCopysWindowCountsAsOne) {
  XcbConnection x;
  xcb_window_t stranger = xcb_generate_id(x.get());
  xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, stranger, x.Root(), 0, 0, 10, 10, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_flush(x.get());
  EXPECT_TRUE(desktop_.IsRunningCopy(copy_.Window()));
  EXPECT_FALSE(desktop_.IsRunningCopy(stranger));

  // The server destroys a client's windows once it has seen the client's connection close,
  // a moment after the process ended.
  const WindowHandle gone = copy_.Window();
  copy_.Kill();
  EXPECT_TRUE(test::WaitUntil([&] { return !desktop_.IsRunningCopy(gone); },
                              std::chrono::seconds(5)))
      << "a killed copy's window still counts as a running copy";
}

}  // namespace
}  // namespace ressona::linux_ground
