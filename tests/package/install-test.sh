#!/usr/bin/env bash
# Builds the Debian package, asks apt-get whether it would install as a user installs it (its
# dependencies resolved, nothing changed on the machine), unpacks it into a throwaway root,
# validates what it puts in place, and starts the unpacked ressona from PATH on the current
# display: it must speak a request into a WAV file. The machine is left without it in every
# outcome. Needs root (apt-get's simulation reads the package lists as root); exits 77
# (skipped) otherwise.
# Usage: install-test.sh BUILD_FOLDER
set -euo pipefail
build=$1
[ "$(id -u)" -eq 0 ] || { echo "package test: needs root; skipped"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "package test: no display" >&2; exit 1; }

work=$(mktemp -d /tmp/ressona-package.XXXXXX)
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/deb/ressona_*.deb)
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libespeak-ng1 libqt6widgets6 libpulse0; do
  grep -q "$library" <<<"$depends" || fail "the computed dependencies lack $library"
done

DEBIAN_FRONTEND=noninteractive apt-get install --simulate -y -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get cannot install the package"; }
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack the package"

desktop-file-validate "$root/usr/share/applications/org.tramuc.Ressona.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.tramuc.Ressona.metainfo.xml" || fail "appstreamcli validate"
for icon in 48x48/apps/org.tramuc.Ressona.png 256x256/apps/org.tramuc.Ressona.png scalable/apps/org.tramuc.Ressona.svg; do
  [ -f "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
[ -f "$root/usr/share/man/man1/ressona.1" ] || fail "no manual page"
[ -f "$root/usr/share/man/man1/ressonactl.1" ] || fail "no manual page of ressonactl"
"$root/usr/bin/ressonactl" --help | grep -q "F11" || fail "the packaged ressonactl lists no actions"

# The unpacked program, found through PATH alone, with its libraries found without help.
program=$(PATH="$root/usr/bin" command -v ressona) || fail "ressona is not in the package's bin"
if ldd "$program" | grep -q "not found"; then ldd "$program" >&2; fail "unresolved libraries"; fi

wav="$work/speech.wav"
mkdir -p "$work/config"
env -i PATH="$root/usr/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" HOME="$work" XDG_CONFIG_HOME="$work/config" \
  RESSONA_AUDIO="wav:$wav" ressona /SN: /I:C /L:1 "Bon dia, prova del paquet instal.lat" \
  >"$work/ressona.log" 2>&1 &
pid=$!
grown=0
for _ in $(seq 300); do
  size=$(stat -c %s "$wav" 2>/dev/null || echo 0)
  if [ "$size" -gt 16044 ]; then grown=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ "$grown" -eq 1 ] || { cat "$work/ressona.log" >&2; fail "the packaged ressona spoke nothing"; }
echo "the packaged ressona spoke: $(stat -c %s "$wav") bytes of WAV"
