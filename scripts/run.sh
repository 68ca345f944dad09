#!/usr/bin/env bash
# Installs what the program needs, builds it and opens its window.
# Without a display it says so and starts the window on a virtual display (Xvfb) instead.
#   scripts/run.sh            (builds in ./build; BRANKY_BUILD_DIR=dir to build elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRANKY_BUILD_DIR:-build}"

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DBRANKY_BUILD_UI=ON >/dev/null
cmake --build "$build" -j2 --target branky gate-bars
program="$build/ui/branky"

has_display() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if has_display; then
  exec "$program"
fi

echo "There is no display here (DISPLAY is ${DISPLAY:-not set}), so the window cannot open on a screen."
source scripts/virtual-display.sh
start_virtual_display
echo "Starting it on the virtual display :$display (Xvfb) instead."

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$program" &
app_pid=$!
cat <<MSG
The window is running (process $app_pid). To look at it, take a picture of the virtual screen
from another terminal and open the PNG:
    DISPLAY=:$display import -window root branky-window.png
or, in one step without this script:  scripts/screenshot.sh branky-window.png
Press Ctrl+C here to end the program and the virtual display.
MSG
wait "$app_pid"
