#!/usr/bin/env bash
# The manual pages open in man without a warning; gate-bars.1 names every option of --help
# and the version, and branky.1 has the sections a reader looks for.
#   manual_pages_test.sh PATH-TO-gate-bars GATE-BARS-PAGE BRANKY-PAGE
set -uo pipefail
gate_bars=$1
gate_bars_page=$2
branky_page=$3
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

render() {  # the page as text; man's warnings go to the file "$1.warnings"
  MANWIDTH=100 LC_ALL=C.UTF-8 man --warnings -l "$1" 2>"$2" | col -b
}
for page in "$gate_bars_page" "$branky_page"; do
  warnings=$(mktemp)
  text=$(render "$page" "$warnings")
  [ -s "$warnings" ] && fail "$page: $(cat "$warnings")"
  rm -f "$warnings"
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -q "^$section" <<<"$text" || fail "$page has no $section section"
  done
  if [ "$page" = "$gate_bars_page" ]; then
    for option in $("$gate_bars" --help | grep -oE '^  --[a-z-]+'); do
      grep -qe "$option" <<<"$text" || fail "gate-bars.1 does not mention $option"
    done
    version=$("$gate_bars" --version | awk '{print $NF}')
    grep -q "Branky $version" <<<"$text" || fail "gate-bars.1 does not show version $version"
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "both manual pages open without warnings"
