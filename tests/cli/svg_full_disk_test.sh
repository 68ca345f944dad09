#!/usr/bin/env bash
# --svg onto a file system that is really full: the old drawing stays whole and no temporary
# file is left. Mounts a 64 KiB tmpfs in a private mount namespace, so nothing outlives the
# test; without root or namespaces it is skipped (status 77) and says why.
#   svg_full_disk_test.sh PATH-TO-gate-bars
set -euo pipefail
gate_bars=$(realpath "$1")

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: mounting a small tmpfs needs root"
  exit 77
fi
if ! unshare --mount true 2>/dev/null; then
  echo "skipped: no private mount namespace here (unshare --mount failed)"
  exit 77
fi

folder=$(mktemp -d)
trap 'rm -f "$folder.out" "$folder.err"; rmdir "$folder"' EXIT
GATE_BARS="$gate_bars" FOLDER="$folder" unshare --mount bash -euo pipefail -c '
  if ! mount -t tmpfs -o size=64k tmpfs "$FOLDER" 2>/dev/null; then
    echo "skipped: cannot mount a tmpfs here"
    exit 77
  fi
  fail() { echo "FAILED: $*"; exit 1; }
  drawing="$FOLDER/gate.svg"
  printf "the old drawing" >"$drawing"
  dd if=/dev/zero of="$FOLDER/filler" bs=1k 2>/dev/null || true  # until the disk is full

  set +e
  "$GATE_BARS" --width 2000 --end-height 1000 --rise 300 --thickness 20 --allowance 5 --gaps 22 \
    --svg "$drawing" >"$FOLDER.out" 2>"$FOLDER.err"
  status=$?
  set -e
  [ "$status" -eq 73 ] || fail "exit status $status, expected 73"
  [ "$(cat "$FOLDER.err")" = "gate-bars: cannot write $drawing: No space left on device" ] ||
    fail "stderr: $(cat "$FOLDER.err")"
  [ ! -s "$FOLDER.out" ] || fail "stdout is not empty"
  [ "$(cat "$drawing")" = "the old drawing" ] || fail "the old drawing was changed"
  [ "$(ls -A "$FOLDER" | tr "\n" " ")" = "filler gate.svg " ] || fail "left behind: $(ls -A "$FOLDER")"

  rm "$FOLDER/filler"
  "$GATE_BARS" --width 2000 --end-height 1000 --rise 300 --thickness 20 --allowance 5 --gaps 22 \
    --svg "$drawing" >/dev/null || fail "no drawing with room on the disk"
  [ "$(tail -n 1 "$drawing")" = "</svg>" ] || fail "the new drawing is not whole"
  rm -f "$FOLDER.out" "$FOLDER.err"
  echo "the old drawing survived a full disk; the new one was written when there was room"
'
