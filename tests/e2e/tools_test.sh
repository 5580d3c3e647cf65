#!/usr/bin/env bash
# The programs fail loudly: a run that could do nothing, or that lost what it should have kept,
# ends with a message and a non-zero status, never with a silent success.
# Usage: tools_test.sh <quadrace binary> <quadrace-preview binary> <work folder>
set -uo pipefail

game=$1
preview=$2
work=$3
rm -rf "$work"
mkdir -p "$work/empty" "$work/scripts/folder"
printf '' >"$work/scripts/empty.txt"
printf '# nothing but a comment\n' >"$work/scripts/comments.txt"
printf 'wait 1e308\n' >"$work/scripts/endless.txt"
printf 'until shown UIHomeView within 10\nwait 0.5\n' >"$work/scripts/home.txt"
# A data folder whose save folder is a file: no record can be written.
mkdir -p "$work/unsavable"
printf 'not a folder' >"$work/unsavable/Saving"

failures=0
# expect <status: 0 or "fail"> <text the output must hold> <command...>
expect() {
  local want=$1 text=$2 status=0
  shift 2
  local out
  out=$(timeout 120 "$@" 2>&1) || status=$?
  local ok=1
  if [ "$want" = 0 ] && [ "$status" -ne 0 ]; then ok=0; fi
  if [ "$want" = fail ] && { [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; }; then ok=0; fi
  if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then ok=0; fi
  if [ "$ok" -eq 1 ]; then
    echo "ok   (exit $status) $*"
  else
    echo "FAIL (exit $status, wanted $want and \"$text\") $*"
    tail -n 5 <<<"$out" | sed 's/^/     /'
    failures=$((failures + 1))
  fi
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
expect fail "is no folder" "$preview" --check --data "$work/nonexistent"
expect fail "no prefabs in" "$preview" --check --data "$work/empty"
expect fail "it is a folder" "$game" --headless --script "$work/scripts/folder" --data-dir "$work/data"
expect fail "holds no command" "$game" --headless --script "$work/scripts/empty.txt" --data-dir "$work/data"
expect fail "holds no command" "$game" --headless --script "$work/scripts/comments.txt" --data-dir "$work/data"
expect fail "at most 3600" "$game" --headless --script "$work/scripts/endless.txt" --data-dir "$work/data"
expect fail "--frames needs a whole number" "$game" --headless --frames 99999999999 --data-dir "$work/data"
expect fail "could not be saved" "$game" --headless --script "$work/scripts/home.txt" --data-dir "$work/unsavable"
expect 0 "" "$game" --headless --script "$work/scripts/home.txt" --data-dir "$work/data"
expect 0 "0 problems" "$preview" --check

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
