#!/usr/bin/env bash
# The bash completion of gate-bars, through bash-completion's own functions: the options are
# exactly those --help lists, the shapes and formats after their options, files after --svg.
#   bash_completion_test.sh PATH-TO-gate-bars PATH-TO-COMPLETION-FILE
set -uo pipefail
gate_bars=$1
completion=$2
library=/usr/share/bash-completion/bash_completion
if [ ! -r "$library" ]; then
  echo "skipped: bash-completion is not installed ($library)"
  exit 77
fi
source "$library"
source "$completion"

failures=0
# Completes the last word of the command line as bash would, and prints the offers sorted.
offers() {
  COMP_WORDS=(gate-bars "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _gate_bars gate-bars "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {  # expect "WORDS..." -- OFFERS
  local expected=$1
  shift
  local actual
  actual=$(offers "$@")
  if [ "$actual" != "$expected" ]; then
    echo "FAILED: gate-bars $* <TAB> offers '$actual', expected '$expected'"
    failures=$((failures + 1))
  fi
}

help_options=$("$gate_bars" --help | grep -oE '^  --[a-z-]+' | sed 's/^ *//' | sort | tr '\n' ' ' | sed 's/ $//')
expect "$help_options" --
expect "--decimal-separator" --dec
expect "--shape --stock --svg" --s
expect "--mass-per-metre --max-gap" --ma
expect "arc circular-arc inverted-arc inverted-circular-arc inverted-roof roof" --width 2000 --shape ''
expect "inverted-arc inverted-circular-arc inverted-roof" --shape inv
expect "" --max-gap ''
expect "" --rail-height ''
expect "csv json text" --format ''
expect "" --width ''
expect "" --kerf ''
expect "cs de en pl" --language ''
expect "in mm" --units ''
expect "16 32 8" --fraction ''
expect "--feet --format --fraction" --f
expect "" --price-per-foot ''

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/drawings"
touch "$folder/roof.svg" "$folder/notes.txt"
cd "$folder"
expect "drawings notes.txt roof.svg" --svg ''
expect "roof.svg" --rise 300 --svg r
touch "$folder/job.json"
expect "drawings job.json" --job ''

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the completion offers every option of --help, the shapes, the formats and files after --svg"
