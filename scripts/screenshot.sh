#!/usr/bin/env bash
# Starts the window on a virtual display (Xvfb) and writes a PNG of the screen.
#   scripts/screenshot.sh [output.png] [path/to/branky]
# Default output: branky-window.png; default program: build/ui/branky.
set -euo pipefail

out="${1:-branky-window.png}"
program="${2:-build/ui/branky}"
[ -x "$program" ] || { echo "No program at $program: build it first (cmake --build build)." >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/install-deps.sh." >&2; exit 1; }
command -v import >/dev/null || { echo "ImageMagick's import is missing: run scripts/install-deps.sh." >&2; exit 1; }

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$program" &
app_pid=$!
wait_for_window || { echo "The window did not appear on the virtual display." >&2; exit 1; }
sleep "${BRANKY_SCREENSHOT_WAIT:-1}"  # let it paint
DISPLAY=":$display" import -window root "$out"
echo "Wrote $out"
