#!/usr/bin/env bash
# Installs what Ressona needs (Debian packages, when run as root) and builds it into build/.
#   setup.sh run    what building and running the program need; builds the program, its
#                   libraries and its tools only
#   setup.sh test   that and what the tests add; builds everything, tests and benchmarks too
# Called by run.sh and test.sh; safe to run again: it only installs and rebuilds what is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
mode=${1:-test}

lists=("$here/packages-run.txt")
case "$mode" in
  run) ;;
  test) lists+=("$here/packages-test.txt") ;;
  *) echo "usage: setup.sh run|test" >&2; exit 2 ;;
esac

missing=()
while read -r package; do
  [ -n "$package" ] || continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done < <(cat "${lists[@]}")

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "ressona: installing ${missing[*]}" >&2
    apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
  else
    echo "ressona: missing Debian packages: ${missing[*]}" >&2
    echo "         install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

build="${RESSONA_BUILD:-$top/build}"
if [ "$mode" = test ]; then
  # A build folder first made by run.sh has the tests switched off: switch them on.
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESSONA_TESTS=ON >&2
  cmake --build "$build" -j "$(nproc)" >&2
else
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESSONA_TESTS=OFF >&2
  fi
  cmake --build "$build" -j "$(nproc)" --target ressona upctv ressona-ini ressonactl >&2
fi
