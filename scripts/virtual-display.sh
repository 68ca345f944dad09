# Sourced by the scripts that show the window without a real display.
# start_virtual_display: starts Xvfb on a free display number (in $display), a window manager
# when openbox is installed, and ends both, and the program in $app_pid, when the script exits.

start_virtual_display() {
  display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  app_pid=""
  wm_pid=""
  trap stop_virtual_display EXIT INT TERM
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  # With a window manager the window has its caption bar; without one, the client area only.
  if command -v openbox >/dev/null; then
    start_window_manager "$display" || echo "openbox did not finish starting; the window may open without focus" >&2
  fi
}

# start_window_manager N: starts openbox on display :N (its process in $wm_pid) and waits up to
# 30 s until it runs. A window mapped while openbox is still starting is adopted without focus,
# so programs start only after this returns 0.
start_window_manager() {
  local marks
  marks="$(mktemp -d)"
  DISPLAY=":$1" openbox --startup "touch $marks/running" >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    if [ -e "$marks/running" ]; then
      rm -rf "$marks"
      return 0
    fi
    sleep 0.1
  done
  rm -rf "$marks"
  return 1
}

stop_virtual_display() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}

# Waits (up to 30 s) until the program's window is on the virtual display.
wait_for_window() {
  for _ in $(seq 300); do
    DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q "okrasných branek" && return 0
    sleep 0.1
  done
  return 1
}
