#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 libqt6svg6
  nlohmann-json3-dev libfmt-dev
  clang libclang-rt-14-dev
  fonts-liberation
  xvfb x11-utils x11-apps imagemagick xauth openbox locales
  cups cups-client cups-bsd cups-ipp-utils printer-driver-cups-pdf poppler-utils
  librsvg2-bin
  # libcups: the window asks CUPS whether it took a print job
  libcups2-dev
  # the window checked through the accessibility bus (AT-SPI) as a screen reader reads it
  at-spi2-core python3-pyatspi dbus-daemon libglib2.0-bin
  # the pointer moved onto a field to show its hint
  xdotool
  python3 python3-numpy python3-mpmath xdg-utils
  # the job file's JSON Schema checked against the files gate-bars reads
  python3-jsonschema
  libxml2-dev libxml2-utils
  # the same program for other processors: ARM64 under qemu-user, WebAssembly under node
  g++-aarch64-linux-gnu qemu-user emscripten
  # manual pages (help2man makes gate-bars.1 from --help; man opens them in the tests)
  help2man man-db
  # the text catalogues checked as translators' tools read them (msgfmt)
  gettext
  # bash completion of gate-bars and its test
  bash-completion
  # desktop entry, AppStream metainfo and the Debian package, with their checkers
  desktop-file-utils appstream dpkg-dev fakeroot file lintian
  # the web page's browser tests (driven by playwright-core from npm; no browser download)
  chromium
  # the served page: its scripts minified, and a brotli and a gzip copy beside each file
  terser brotli gzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm comes with a nodejs from NodeSource; Debian's own nodejs needs its npm package.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
