#!/usr/bin/env bash
# Builds the Debian package, installs it as a user would (apt-get install ./branky_*.deb),
# tries the installed programs, their manual pages, the completion and the desktop files,
# and removes it again: every package it brought is purged, so the machine is left with the
# packages it had. Runs as root (or through sudo) and needs no display.
#   scripts/package-test.sh [BUILD-DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
build=$(realpath -m "${1:-build}")
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if dpkg-query -W -f='${Status}' branky 2>/dev/null | grep -q 'ok installed'; then
  echo "package test skipped: a branky package is installed here already, and the test would replace it"
  exit 0
fi

installed_packages() {
  dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' | awk '$2 != "not-installed" { print $1 }' | sort
}

work=$(mktemp -d)
chmod 755 "$work"  # apt's download user reads the package from here
before="$work/before.list"
installed_packages >"$before"
cleanup() {
  local brought
  brought=$(installed_packages | comm -13 "$before" -)
  if [ -n "$brought" ]; then
    echo "-- purging what the package brought: $(echo $brought)"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $brought >/dev/null 2>"$work/purge.log" ||
      cat "$work/purge.log"
    echo "   purged (${SECONDS}s)"
  fi
  if ! installed_packages | cmp -s "$before" -; then
    echo "FAILED: the installed packages differ from before the test"
    installed_packages | diff "$before" - || true
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "-- building the package"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" --target branky gate-bars gate-bars-manual branky-manual package-docs >/dev/null
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
echo "   built in ${SECONDS}s"
package=$(echo "$work"/branky_*.deb)
echo "$(basename "$package"): $(stat -c %s "$package") bytes"
dpkg-deb -f "$package" Depends

echo "-- lintian (errors fail the test; warnings are shown)"
lintian_status=0
lintian --fail-on error "$package" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || { echo "FAILED: lintian reports errors"; exit 1; }

echo "-- installing it (${SECONDS}s)"
(cd "$work" && $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./"$(basename "$package")" \
   >"$work/install.log" 2>&1) || { cat "$work/install.log"; exit 1; }

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" >/dev/null 2>&1 || fail "$what"
}

echo "-- trying the installed programs (${SECONDS}s)"
[ "$(command -v gate-bars)" = /usr/bin/gate-bars ] || fail "gate-bars is not /usr/bin/gate-bars"
# The README's worked example, its command and its table, run by the installed program.
readme_table=$(awk '/^\$ gate-bars --width 2000 --end-height 1000 --rise 300 --thickness 20 --allowance 5 --decimal-separator \.$/ { on = 1; next }
                    on && /^```/ { exit }
                    on { print }' "$source/README.md")
[ -n "$readme_table" ] || fail "the README has no worked example table"
table=$(cd / && env -i PATH=/usr/bin:/bin gate-bars --width 2000 --end-height 1000 --rise 300 --thickness 20 \
          --allowance 5 --decimal-separator .) || fail "gate-bars exited with $?"
[ "$table" = "$readme_table" ] || { fail "the installed gate-bars prints another table than the README"; diff <(echo "$readme_table") <(echo "$table") || true; }
version=$(awk -F'[()]' '/^project\(branky VERSION/ { split($2, words, " "); print words[3] }' "$source/CMakeLists.txt")
[ "$(gate-bars --version)" = "gate-bars (Branky) $version" ] || fail "gate-bars --version: $(gate-bars --version)"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb branky --version 2>&1)" = "branky (Branky) $version" ] ||
  fail "branky --version without a display: $(env -u DISPLAY QT_QPA_PLATFORM=xcb branky --version 2>&1)"

echo "-- manual pages, completion, menu entry, icons"
for page in gate-bars branky; do
  text=$(MANWIDTH=80 man -l "/usr/share/man/man1/$page.1.gz" 2>&1) || fail "man -l $page.1.gz"
  grep -q "^NAME" <<<"$text" && grep -q "$page - " <<<"$text" || fail "the manual page of $page does not open"
done
[ "$(man -w gate-bars 2>/dev/null)" = /usr/share/man/man1/gate-bars.1.gz ] || fail "man does not find gate-bars"
# The loader returns 124 ("completion changed, try again") when it found one.
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion; _completion_loader gate-bars; complete -p gate-bars' 2>&1)
[ "$completion" = "complete -F _gate_bars gate-bars" ] || fail "bash-completion does not load gate-bars' completion: $completion"
check "desktop-file-validate on the installed entry" desktop-file-validate /usr/share/applications/branky.desktop
metainfo=$(dpkg -L branky | grep '^/usr/share/metainfo/.*\.metainfo\.xml$') || fail "the package has no metainfo"
check "appstreamcli validate on the installed metainfo" appstreamcli validate --no-net "$metainfo"
for icon in 32x32/apps/branky.png 48x48/apps/branky.png 256x256/apps/branky.png scalable/apps/branky.svg; do
  [ -f "/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
[ -f /usr/share/doc/branky/copyright ] || fail "no copyright file"

[ "$failures" -eq 0 ] || exit 1
echo "package test passed (${SECONDS}s)"
