// Word-by-word reading: each word is taken once the engine has fallen silent and a pause
// has passed; paused speech holds the next word back.
#include "shell/UnitRessona.h"
#include "triggers/KeySequences.h"
#include "triggers/Terminals.h"
#include "triggers/WaitPumping.h"

namespace ressona {

void TFormPrincipal::TimerParaulaPerParaulaTimer() {
  if (program_.Reading.Paused() || program_.Sintetitzadors.StatusSintetitzador() != 0) return;
  // While a screen locker holds the keyboard the reading waits; it goes on once it is gone.
  if (program_.platform.input().KeyboardPrivate()) return;
  TimerParaulaPerParaula.SetEnabled(false);
  if (untouchedWord_) {
    if (program_.WordPause > 0)
      WaitPumping(program_.platform.loop(), program_.platform.clock(),
                  static_cast<std::uint32_t>(program_.WordPause) * 100);
    if (StopRequested)
      untouchedWord_.reset();
    else
      ReadUntouchedNextWord();
    return;
  }
  // The user has gone to a terminal: the next word's keys would land on its command line.
  if (ForegroundIsTerminal(program_.platform)) return;
  Input& input = program_.platform.input();
  keys::Send(input, keys::NextWordStep);
  if (program_.WordPause > 0)
    WaitPumping(program_.platform.loop(), program_.platform.clock(),
                static_cast<std::uint32_t>(program_.WordPause) * 100);
  // Read only now: a stop given during the pause ends the reading here.
  if (StopRequested || ForegroundIsTerminal(program_.platform)) return;
  CaptureWordByWord = true;
  keys::Send(input, keys::SelectNextWord);
  CopyForCapture();
}

}  // namespace ressona
