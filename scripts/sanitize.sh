#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its
# own and runs every test suite there, under a virtual X display with a private sound server.
# Not part of CI: it takes long. Any sanitizer finding ends its test with a stack trace.
#   RESSONA_SANITIZE_BUILD  build folder (default: build-asan beside the sources)
# Extra arguments go to ctest, e.g. -R Clipboard.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(dirname "$here")
build="${RESSONA_SANITIZE_BUILD:-$top/build-asan}"

sanitizers="-fsanitize=address,undefined"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizer/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# The build lists each test program's tests by running it, so it runs sanitized too.
cmake --build "$build" -j 2

source "$here/session.sh"
trap stop_session EXIT
start_virtual_display || exit 1
start_private_sound_server || echo "sanitize: no private sound server; tests use the WAV and null sinks" >&2

cd "$build"
status=0
ctest --output-on-failure -j 2 --timeout 300 -L sim "$@" || status=1
# The real ground and the built program share one display and clipboard: one at a time.
ctest --output-on-failure -j 1 --timeout 300 -LE sim "$@" || status=1
exit "$status"
