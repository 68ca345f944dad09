#!/usr/bin/env bash
# Makes a local CUPS with a PDF queue named "PDF" available for the printing tests.
# Starts cupsd itself when it is not running (no systemd needed) and adds the queue
# once. Safe to run again. Needs root (or sudo) and the packages cups, cups-client and
# printer-driver-cups-pdf (scripts/install-deps.sh installs them).
set -euo pipefail

queue=PDF
ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

for tool in cupsd lpadmin lpstat cupsenable cupsaccept; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "/usr/sbin/$tool" ]; then
    echo "cups-setup: $tool not found; install cups, cups-client and printer-driver-cups-pdf" >&2
    exit 1
  fi
done
PATH="$PATH:/usr/sbin:/sbin"

scheduler_up() { lpstat -r 2>/dev/null | grep -q 'is running'; }

if ! scheduler_up; then
  $SUDO mkdir -p /run/cups /var/spool/cups /var/log/cups
  # Without systemd there is no socket activation: run the daemon in the background.
  $SUDO cupsd
  for _ in $(seq 1 50); do
    scheduler_up && break
    sleep 0.2
  done
  if ! scheduler_up; then
    echo "cups-setup: cupsd did not start" >&2
    exit 1
  fi
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  $SUDO lpadmin -p "$queue" -E -v cups-pdf:/ -m "$ppd"
fi
# A queue left stopped or rejecting by an earlier failure would hold every job.
$SUDO cupsenable "$queue"
$SUDO cupsaccept "$queue"

lpstat -p "$queue"
