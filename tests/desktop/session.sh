#!/usr/bin/env bash
# Runs one check of the window on a private desktop: Xvfb, the openbox window manager, a
# D-Bus session with the accessibility bus, the program under the check's control.
#   session.sh path/to/branky check.py
# Exits 77 (skipped) only when a service of that desktop cannot be started here.
set -uo pipefail
program="$1"
check="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/virtual-display.sh"
python=/usr/bin/python3  # the system's Python, which has pyatspi

skip() { echo "SKIPPED: $*"; exit 77; }
for tool in Xvfb openbox dbus-run-session xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi-bus-launcher is not installed (at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

# The screen's memory is kept in a file, so a check can read exactly what the display shows.
screen_folder="$(mktemp -d)"
cleanup() {
  stop_virtual_display
  wait 2>/dev/null
  rm -rf "$screen_folder"
}
trap cleanup EXIT
start_xvfb -fbdir "$screen_folder" || skip "Xvfb did not start"
export DISPLAY=":$display"
start_window_manager "$display" || skip "openbox did not finish starting"

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$(mktemp -d)"
export BRANKY_SCREEN_FILE="$screen_folder/Xvfb_screen0"
dbus-run-session -- "$python" "$here/$check" "$program"
status=$?
rm -rf "$XDG_RUNTIME_DIR"
exit $status
