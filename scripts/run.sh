#!/usr/bin/env bash
# Installs what the program needs, builds it and opens its window.
# Without a display it says so and starts the window on a virtual display (Xvfb) instead.
#   scripts/run.sh            (builds in ./build; BRANKY_BUILD_DIR=dir to build elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRANKY_BUILD_DIR:-build}"

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DBRANKY_BUILD_UI=ON >/dev/null
cmake --build "$build" -j2 --target branky
program="$build/ui/branky"

has_display() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if has_display; then
  exec "$program"
fi

echo "There is no display here (DISPLAY is ${DISPLAY:-not set}), so the window cannot open on a screen."
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
echo "Starting it on the virtual display :$display (Xvfb) instead."
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
wm_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
if command -v openbox >/dev/null; then  # a caption bar in the pictures, when there is a window manager
  DISPLAY=":$display" openbox >/dev/null 2>&1 &
  wm_pid=$!
fi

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
