#!/usr/bin/env bash
# Helpers for the Wayland tests, sourced like session.sh: a private desktop session (runtime
# folder, home, session bus, accessibility bus) and one headless Wayland compositor in it.
# Every process started is recorded and ended by its PID in stop_wayland_session.
#
# sway refuses to run as root: run by root, it runs as the unprivileged uid 65534 in a runtime
# folder that uid owns. Everything else (the buses, the editors, the tests) runs as the caller; root
# reaches sway's socket in that folder all the same, and the AT-SPI buses are the caller's.

RESSONA_WAYLAND_PIDS=()
RESSONA_WAYLAND_UID=65534

# Remembers a PID for stop_wayland_session.
wayland_remember() { RESSONA_WAYLAND_PIDS+=("$1"); }

# Polls COMMAND... for up to SECONDS.
wayland_wait_for() {
  local seconds=$1 n
  shift
  for n in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The runtime folder, home and buses. Exports XDG_RUNTIME_DIR, HOME, DBUS_SESSION_BUS_ADDRESS
# and RESSONA_WAYLAND_LOGS; unsets DISPLAY, so that nothing falls back to X11.
start_wayland_session() {
  local folder
  folder=$(mktemp -d /tmp/ressona-wayland.XXXXXX) || return 1
  RESSONA_WAYLAND_FOLDER=$folder
  export RESSONA_WAYLAND_LOGS=$folder/logs
  mkdir -p "$RESSONA_WAYLAND_LOGS" "$folder/home" "$folder/run"
  chmod 0700 "$folder/run"
  chmod 0755 "$folder" "$RESSONA_WAYLAND_LOGS"
  export XDG_RUNTIME_DIR=$folder/run HOME=$folder/home GSETTINGS_BACKEND=memory
  export XDG_CONFIG_HOME=$folder/home/.config XDG_DATA_HOME=$folder/home/.local/share
  unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS XDG_SESSION_TYPE

  dbus-daemon --session --nofork --print-address=1 >"$folder/session-bus" 2>/dev/null &
  wayland_remember $!
  RESSONA_WAYLAND_BUS_PID=$!
  if ! wayland_wait_for 10 grep -q . "$folder/session-bus"; then
    echo "ressona: the private session bus did not start" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$folder/session-bus")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$RESSONA_WAYLAND_LOGS/at-spi.log" 2>&1 &
  wayland_remember $!
  # Until it holds its name, a call to it would have the session bus start another.
  if ! wayland_wait_for 10 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
         org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true"'; then
    echo "ressona: the accessibility bus did not start" >&2
    return 1
  fi
}

# start_wayland_compositor sway|weston|mutter|kwin [xwayland]: starts it headless on a
# 1024x768 output and exports WAYLAND_DISPLAY; with xwayland (sway and kwin), the compositor
# starts its XWayland too (use_wayland_xwayland then names it). Fails, saying why, when it does
# not come up within 30 s.
start_wayland_compositor() {
  local name=$1 xwayland=${2:-} log=$RESSONA_WAYLAND_LOGS/$1.log socket=wayland-ressona
  if [ -n "$xwayland" ] && [ "$name" != sway ] && [ "$name" != kwin ]; then
    echo "ressona: XWayland is started here with sway and kwin only, not $name" >&2
    return 1
  fi
  case $name in
    sway)
      local run=$RESSONA_WAYLAND_FOLDER/run-sway home=$RESSONA_WAYLAND_FOLDER/home-sway
      local as_user=()
      mkdir -p "$run" "$home"
      chmod 0700 "$run"
      if [ "$(id -u)" = 0 ]; then
        chown "$RESSONA_WAYLAND_UID:$RESSONA_WAYLAND_UID" "$run" "$home"
        as_user=(setpriv --reuid=$RESSONA_WAYLAND_UID --regid=$RESSONA_WAYLAND_UID --clear-groups)
      fi
      local mode=disable
      if [ -n "$xwayland" ]; then mode=force; fi
      printf '%s\n' "xwayland $mode" 'output HEADLESS-1 resolution 1024x768' \
        >"$RESSONA_WAYLAND_FOLDER/sway.conf"
      "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$run" \
        WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$RESSONA_WAYLAND_FOLDER/sway.conf" >"$log" 2>&1 &
      wayland_remember $!
      RESSONA_WAYLAND_COMPOSITOR_PID=$!
      # sway names its socket itself: wayland-N in its runtime folder.
      if wayland_wait_for 30 sh -c "ls '$run' | grep -qE '^wayland-[0-9]+\$'"; then
        socket=$run/$(ls "$run" | grep -E '^wayland-[0-9]+$' | head -n 1)
      fi
      ;;
    weston)
      weston --backend=headless-backend.so --use-pixman --socket=$socket --width=1024 \
        --height=768 --idle-time=0 >"$log" 2>&1 &
      wayland_remember $!
      ;;
    mutter)
      mutter --headless --wayland --no-x11 --wayland-display=$socket \
        --virtual-monitor 1024x768 >"$log" 2>&1 &
      wayland_remember $!
      ;;
    kwin)
      # /usr/bin/kwin_wayland carries a file capability (cap_sys_resource) that a container
      # may refuse to exec; a copy has none. Its platform plugin wants that very file name.
      mkdir -p "$RESSONA_WAYLAND_FOLDER/kwin"
      cp /usr/bin/kwin_wayland "$RESSONA_WAYLAND_FOLDER/kwin/kwin_wayland" || return 1
      "$RESSONA_WAYLAND_FOLDER/kwin/kwin_wayland" --virtual --socket $socket --width 1024 \
        --height 768 --no-lockscreen ${xwayland:+--xwayland} >"$log" 2>&1 &
      wayland_remember $!
      RESSONA_WAYLAND_COMPOSITOR_PID=$!
      ;;
    *)
      echo "ressona: no compositor named $name" >&2
      return 1
      ;;
  esac
  case $socket in
    /*) ;;
    *) socket=$XDG_RUNTIME_DIR/$socket ;;
  esac
  if ! wayland_wait_for 30 test -S "$socket"; then
    echo "ressona: $name did not start within 30 s; its log ($log) ends:" >&2
    tail -n 5 "$log" >&2
    return 1
  fi
  export WAYLAND_DISPLAY=$socket RESSONA_WAYLAND_COMPOSITOR=$name
  if [ "$name" = sway ]; then
    # A window has the keyboard only while a keyboard exists: one stays for the whole run.
    wtype -s 3600000 >/dev/null 2>&1 &
    wayland_remember $!
  fi
}

# The X display whose lock file holds the compositor's PID: sway and KWin both write their own
# PID there for the XWayland they start.
wayland_xwayland_display() {
  local lock
  for lock in /tmp/.X*-lock; do
    [ -f "$lock" ] || continue
    if [ "$(tr -d ' \n\0' <"$lock" 2>/dev/null)" = "$RESSONA_WAYLAND_COMPOSITOR_PID" ]; then
      lock=${lock#/tmp/.X}
      echo ":${lock%-lock}"
      return 0
    fi
  done
  return 1
}

# After start_wayland_compositor NAME xwayland: exports DISPLAY naming the compositor's XWayland
# once it answers. Fails, saying why, when it does not answer within 30 s.
use_wayland_xwayland() {
  local display
  if ! wayland_wait_for 30 wayland_xwayland_display; then
    echo "ressona: $RESSONA_WAYLAND_COMPOSITOR started no XWayland within 30 s" >&2
    return 1
  fi
  display=$(wayland_xwayland_display)
  # sway's XWayland, run as uid 65534 by root, admits that uid alone: it lets the caller in.
  if [ "$RESSONA_WAYLAND_COMPOSITOR" = sway ] && [ "$(id -u)" = 0 ]; then
    wayland_wait_for 30 setpriv --reuid=$RESSONA_WAYLAND_UID --regid=$RESSONA_WAYLAND_UID \
      --clear-groups env DISPLAY="$display" xhost +si:localuser:root
  fi
  if ! wayland_wait_for 30 xdpyinfo -display "$display"; then
    echo "ressona: XWayland on $display did not answer within 30 s" >&2
    return 1
  fi
  # The compositor ends it as it ends; should it outlive a compositor killed, it is ended too.
  RESSONA_WAYLAND_XWAYLAND_PID=$(pgrep -P "$RESSONA_WAYLAND_COMPOSITOR_PID" -x Xwayland | head -n 1)
  export DISPLAY=$display
}

# Ends what was started, newest first, by PID; then what the session bus started for its
# clients (services it activated), by the PIDs of its children.
stop_wayland_session() {
  local i pid
  if [ -n "${RESSONA_WAYLAND_BUS_PID:-}" ]; then
    for pid in $(pgrep -P "$RESSONA_WAYLAND_BUS_PID"); do kill "$pid" 2>/dev/null || true; done
  fi
  for ((i = ${#RESSONA_WAYLAND_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${RESSONA_WAYLAND_PIDS[$i]}" 2>/dev/null || true
  done
  for ((i = ${#RESSONA_WAYLAND_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${RESSONA_WAYLAND_PIDS[$i]}
    wayland_wait_for 5 sh -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null || true
  done
  pid=${RESSONA_WAYLAND_XWAYLAND_PID:-}
  if [ -n "$pid" ] && ! wayland_wait_for 5 sh -c "! kill -0 $pid"; then
    kill -9 "$pid" 2>/dev/null || true
  fi
  RESSONA_WAYLAND_PIDS=()
  RESSONA_WAYLAND_XWAYLAND_PID=
  case ${RESSONA_WAYLAND_FOLDER:-} in
    /tmp/ressona-wayland.*) rm -rf "$RESSONA_WAYLAND_FOLDER" ;;
  esac
}
