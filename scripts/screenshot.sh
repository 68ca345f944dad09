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

# A display number nobody uses yet.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
wm_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
# With a window manager the picture shows the caption bar too; without one, the client area only.
if command -v openbox >/dev/null; then
  DISPLAY=":$display" openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.5
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$program" &
app_pid=$!
sleep "${BRANKY_SCREENSHOT_WAIT:-2}"
DISPLAY=":$display" import -window root "$out"
echo "Wrote $out"
