#!/usr/bin/env bash
# Helpers for run.sh and test.sh: a virtual X display, a window manager and a private sound
# server, each started only when asked and stopped when the calling script exits.

# Starts Xvfb on a free display, waits until it answers and exports DISPLAY. Another server
# may take the chosen number between the look and Xvfb's start; Xvfb then exits and the next
# number is tried. Says why and fails when no Xvfb of ours answers within 10 s.
start_virtual_display() {
  local n=90 pid
  for _ in 1 2 3 4 5; do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    # No screen saver: Ressona keeps silent while it is on, and a long run of tests could
    # otherwise reach its timeout between two keys.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -s 0 >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$pid" 2>/dev/null; then
        RESSONA_XVFB_PID=$pid
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      echo "ressona: Xvfb on display :$n did not answer within 10 s" >&2
      return 1
    fi
    echo "ressona: Xvfb could not take display :$n; trying the next one" >&2
    n=$((n + 1))
  done
  echo "ressona: Xvfb could not take any of five free displays" >&2
  return 1
}

# Starts openbox on the display, so that a window can be closed as a user closes it: wmctrl asks
# the window manager, which sends the window WM_DELETE_WINDOW. Fails when it does not answer
# within 10 s.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  RESSONA_WM_PID=$!
  for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    kill -0 "$RESSONA_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "ressona: the window manager (openbox) did not start" >&2
  return 1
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
  if [ -n "${RESSONA_WM_PID:-}" ]; then kill "$RESSONA_WM_PID" 2>/dev/null || true; fi
  if [ -n "${RESSONA_XVFB_PID:-}" ]; then kill "$RESSONA_XVFB_PID" 2>/dev/null || true; fi
  case "${XDG_RUNTIME_DIR:-}" in
    /tmp/ressona-pulse.*)
      pulseaudio --kill >/dev/null 2>&1 || true
      rm -rf "$XDG_RUNTIME_DIR"
      ;;
  esac
}
