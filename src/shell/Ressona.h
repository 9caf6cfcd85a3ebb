#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"

#include "shell/Program.h"

namespace ressona {

// One start of the program, in the steps a test can drive one by one.
class Ressona {
 public:
  explicit Ressona(Platform& platform) : program_(platform) {}
  ~Ressona();
  Ressona(const Ressona&) = delete;
  Ressona& operator=(const Ressona&) = delete;
  // Start-up up to the message loop. False when this start has ended already: it handed its
  // request to a running copy, or could not store the request for it, or the voice could not
  // be connected (see ExitCode).
  // args are Windows-1252; givenArgs, empty or one for each, the same as the command line gave
  // them, in the ground's own encoding.
  bool Start(const std::vector<std::string>& args,
             const std::vector<std::string>& givenArgs = {});
  // The message loop, until the main window is closed.
  void Run();
  // After the loop: lets go of the UPCTV library and the engine state.
  void Finish();
  int ExitCode() const { return exitCode_; }
  Program& program() { return program_; }

 private:
  bool HandOver(WindowHandle runningCopy);
  // No window of a running copy, but the session bus knows one.
  bool HandOverOverBus();
  // A running copy is there, but this start's request could not be stored for it to read.
  bool GiveUpHandOver();
  void AbandonStartUp();

  Program program_;
  int exitCode_ = 0;
  // This copy took the program's name on the session bus.
  bool claimedBusName_ = false;
};

// The program's entry: args are the command-line arguments after the program's path,
// Windows-1252, and givenArgs, when not empty, the same arguments as the command line gave
// them. Returns the exit code.
int RunRessona(Platform& platform, const std::vector<std::string>& args,
               const std::vector<std::string>& givenArgs = {});

// What HandOverWithoutDesktop returns when no copy owns the program's name on the bus.
inline constexpr int kNoCopyWithoutDesktop = -1;

// A start where no desktop can be reached (no X display): it hands its request, stored as
// every start stores it, to the copy that owns the program's name on the session bus and
// returns the exit code, 0 once that copy has read it. Stores nothing and returns
// kNoCopyWithoutDesktop when no copy owns the name.
int HandOverWithoutDesktop(Profile& profile, StartLock& startLock, BusName& busName,
                           const std::vector<std::string>& args,
                           const std::vector<std::string>& givenArgs);

}  // namespace ressona
