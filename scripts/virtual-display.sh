# Sourced by the scripts that show the window without a real display.
# start_virtual_display: starts Xvfb on a free display number (in $display), a window manager
# when openbox is installed, and ends both, and the program in $app_pid, when the script exits.

start_virtual_display() {
  app_pid=""
  trap stop_virtual_display EXIT INT TERM
  start_xvfb || { echo "Xvfb did not start." >&2; return 1; }
  # With a window manager the window has its caption bar; without one, the client area only.
  if command -v openbox >/dev/null; then
    start_window_manager "$display" || echo "openbox did not finish starting; the window may open without focus" >&2
  fi
}

# start_xvfb [Xvfb options]: starts Xvfb at 1024x768 (its process in $xvfb_pid) and waits up to
# 10 s until it takes connections; its display number is then in $display. Xvfb picks a free
# number itself, so checks started side by side never share a display.
start_xvfb() {
  local numbers
  numbers="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$numbers" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$numbers" ] && break
    sleep 0.1
  done
  display="$(tr -dc 0-9 <"$numbers")"
  rm -f "$numbers"
  [ -n "$display" ]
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
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# Waits (up to 30 s) until the program's window is on the virtual display.
wait_for_window() {
  for _ in $(seq 300); do
    DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q "okrasných branek" && return 0
    sleep 0.1
  done
  return 1
}
