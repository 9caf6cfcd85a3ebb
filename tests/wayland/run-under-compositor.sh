#!/usr/bin/env bash
# run-under-compositor.sh [--xwayland] COMPOSITOR TEST...: runs the test inside a private
# session with that compositor headless; with --xwayland, the compositor's XWayland runs too
# and DISPLAY names it. A compositor that is not installed or does not start here skips the
# test (exit 77), naming why.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
xwayland=
if [ "$1" = --xwayland ]; then
  xwayland=xwayland
  shift
fi
compositor=$1
shift
source "$here/../../scripts/wayland-session.sh"
trap stop_wayland_session EXIT

declare -A program=([sway]=sway [weston]=weston [mutter]=mutter [kwin]=kwin_wayland)
if ! command -v "${program[$compositor]}" >/dev/null; then
  echo "ressona: skipped: ${program[$compositor]} is not installed" >&2
  exit 77
fi
start_wayland_session || exit 1
if ! start_wayland_compositor "$compositor" $xwayland; then
  echo "ressona: skipped: $compositor does not start on this machine" >&2
  exit 77
fi
if [ -n "$xwayland" ]; then use_wayland_xwayland || exit 1; fi
"$@"
