#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the simulated desktop, the real
# ground and the built program under a virtual X display with a private sound server.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build="${RESSONA_BUILD:-$top/build}"

bash "$here/setup.sh" test
source "$here/session.sh"
trap stop_session EXIT

start_virtual_display || exit 1
start_private_sound_server || echo "ressona: no private sound server; tests use the WAV and null sinks" >&2

cd "$build"
# The simulated desktop runs in parallel; the real ground and the built program share one
# display and clipboard, so they run one at a time. A failure in the first group does not keep
# the second from running: the run fails at the end, naming each group that failed.
failed=()
ctest --output-on-failure -j 2 --timeout 300 -L sim "$@" || failed+=("simulated desktop (sim)")
ctest --output-on-failure -j 1 --timeout 300 -LE sim "$@" || failed+=("real desktop (linux, e2e)")
if [ ${#failed[@]} -gt 0 ]; then
  printf 'ressona: tests failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
