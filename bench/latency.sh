#!/usr/bin/env bash
# End-to-end latencies of the built program, each against a peer measured in the same run:
#   bash bench/latency.sh [runs]      (15 runs by default; build first with scripts/setup.sh)
# Starts a virtual X display when DISPLAY is unset, and prints a table of medians and ratios.
# RESSONA_SPD_SAY names another program to run as spd-say (e.g. a stand-in that hangs);
# RESSONA_PEER_LIMIT is how many seconds a peer may take before it is ended (10).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build="${RESSONA_BUILD:-$top/build}"
runs="${1:-15}"

case "$runs" in
  '' | *[!0-9]* | 0) echo "usage: bash bench/latency.sh [runs]" >&2; exit 2 ;;
esac
for program in ressona ressona_latency; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "latency: $build/bin/$program is missing; build first: bash scripts/setup.sh" >&2
    exit 1
  fi
done
if ! espeak=$(command -v espeak-ng); then
  echo "latency: the espeak-ng command-line tool is missing (Debian package espeak-ng)" >&2
  exit 1
fi
peers=(--espeak-ng "$espeak" --peer-limit "${RESSONA_PEER_LIMIT:-10}")
if spd=${RESSONA_SPD_SAY:-$(command -v spd-say)}; then peers+=(--spd-say "$spd"); fi
if editor=$(command -v featherpad); then peers+=(--editor "$editor"); fi

source "$top/scripts/session.sh"
trap stop_session EXIT
[ -n "${DISPLAY:-}" ] || start_virtual_display

work=$(mktemp -d /tmp/ressona-latency.XXXXXX)
echo "latency: $(nproc) cores,$(uptime | sed 's/.*,  *load/ load/')"
status=0
"$build/bin/ressona_latency" --program "$build/bin/ressona" "${peers[@]}" --work "$work" \
  --runs "$runs" || status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$work"
else
  echo "latency: the programs' output is in $work/programs.log" >&2
fi
exit "$status"
