#!/usr/bin/env bash
# Runs the start-up benchmark, on a virtual display (Xvfb) when there is no display.
#   bench/startup/run.sh [build-dir] [runs]
set -euo pipefail
build="${1:-build}"
runs="${2:-15}"
bench="$build/bench/startup/startup_bench"
[ -x "$bench" ] || { echo "No $bench: build first (cmake --build $build --target startup_bench)." >&2; exit 1; }
if [ -n "${DISPLAY:-}" ]; then exec "$bench" "$runs"; fi
display=98
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$bench" "$runs"
