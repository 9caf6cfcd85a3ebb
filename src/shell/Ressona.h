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
  // A running copy is there, but this start's request could not be stored for it to read.
  bool GiveUpHandOver();
  void AbandonStartUp();

  Program program_;
  int exitCode_ = 0;
};

// The program's entry: args are the command-line arguments after the program's path,
// Windows-1252, and givenArgs, when not empty, the same arguments as the command line gave
// them. Returns the exit code.
int RunRessona(Platform& platform, const std::vector<std::string>& args,
               const std::vector<std::string>& givenArgs = {});

}  // namespace ressona
