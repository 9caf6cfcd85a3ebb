#pragma once

namespace ressona::linux_ground {

// Opens the sound output that all speech of this process goes to, so that a missing sound
// server is reported on standard error at start-up rather than at the first word. Where the
// sound goes follows RESSONA_AUDIO: "pulse", "null", "wav:PATH", or unset (the sound server
// when one answers, else nowhere). Failures are left for the first voice's Connect to report.
void AnnounceAudioSink();

}  // namespace ressona::linux_ground
