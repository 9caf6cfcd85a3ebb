#!/usr/bin/env bash
# Helpers for run.sh and test.sh: a virtual X display and a private sound server, each
# started only when asked and stopped when the calling script exits.

# Starts Xvfb on a free display and exports DISPLAY.
start_virtual_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  RESSONA_XVFB_PID=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
}

# Starts a PulseAudio server of our own, with a null sink, and points the clients at it.
start_private_sound_server() {
  export XDG_RUNTIME_DIR
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/ressona-pulse.XXXXXX)
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=ressona" --load="module-native-protocol-unix" \
    --log-target=syslog >/dev/null 2>&1 || return 1
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

sound_server_answers() { pactl info >/dev/null 2>&1; }

stop_session() {
  if [ -n "${RESSONA_XVFB_PID:-}" ]; then kill "$RESSONA_XVFB_PID" 2>/dev/null || true; fi
  case "${XDG_RUNTIME_DIR:-}" in
    /tmp/ressona-pulse.*)
      pulseaudio --kill >/dev/null 2>&1 || true
      rm -rf "$XDG_RUNTIME_DIR"
      ;;
  esac
}
