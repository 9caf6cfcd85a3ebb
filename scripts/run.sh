#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ressona with the arguments as its reading
# request, for example:  bash scripts/run.sh /I:C /L:1 "Bon dia"
# Without a display it starts a virtual one; without a sound server it writes the speech to
# a WAV file. With neither, it reads the request (default: a Catalan greeting), waits until
# the speech has ended, saves a screenshot of the main window, closes Ressona by its window and
# says where both files are.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build="${RESSONA_BUILD:-$top/build}"
out="$top/out"

bash "$here/setup.sh" run
source "$here/session.sh"
trap stop_session EXIT

headless_display=0
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display || exit 1
  headless_display=1
fi
if [ -z "${RESSONA_AUDIO:-}" ] && ! sound_server_answers; then
  mkdir -p "$out"
  export RESSONA_AUDIO="wav:$out/ressona-$(date +%Y%m%d-%H%M%S).wav"
  echo "ressona: no sound server; speech goes to ${RESSONA_AUDIO#wav:}" >&2
fi

if [ "$headless_display" -eq 0 ] || [[ "${RESSONA_AUDIO:-}" != wav:* ]]; then
  status=0
  "$build/bin/ressona" "$@" || status=$?
  exit "$status"
fi

# A headless machine: show what Ressona does, then close it as a user would.
[ $# -gt 0 ] || set -- /SN: /I:C /L:1 "Bon dia! Sóc Ressona, i llegeixo en veu alta el text que em doneu."
wav="${RESSONA_AUDIO#wav:}"
"$build/bin/ressona" "$@" &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "Ressona - Projecte Tramuc 2006 - " 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "ressona: the main window did not appear" >&2; kill "$pid"; exit 1; }

# The speech has ended once the WAV file has stopped growing for a while.
last=-1
quiet=0
for _ in $(seq 600); do
  size=$(stat -c %s "$wav" 2>/dev/null || echo 0)
  if [ "$size" -gt 44 ] && [ "$size" -eq "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
  [ "$quiet" -ge 15 ] && break
  last=$size
  sleep 0.1
done

shot="$out/ressona-window.png"
import -window "$window" "$shot"
# Closed as a user closes it, by the window manager's close request (WM_DELETE_WINDOW). The
# window manager comes only now: under one, the main window minimises itself after a request,
# and a minimised window gives no screenshot.
start_window_manager || exit 1
wmctrl -i -c "$window"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "ressona: still running 10 s after its window was asked to close; ending it" >&2
  kill "$pid"
fi
status=0
wait "$pid" || status=$?
seconds=$(soxi -D "$wav" 2>/dev/null || echo "?")
echo "ressona: closed with exit code $status"
echo "ressona: speech: $wav ($seconds s)"
echo "ressona: screenshot: $shot"
