#!/usr/bin/env bash
# A whole match run from a terminal: the terminal shows the script's lines and nothing of the
# game's own log (no debug line, no colour tag, no stack trace), while the log file keeps them all.
# With --verbose the debug lines come back, without their colour tags.
# Usage: terminal_test.sh <quadrace binary> <match script> <work folder>.
set -uo pipefail

game=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
status=0
fail() { echo "FAIL: $*"; status=1; }

env -u QUADRACE_QUIET "$game" --headless --script "$script" --data-dir "$work/data" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
cat "$work/out.txt" "$work/err.txt"
((rc == 0)) || fail "the match script ended with status $rc"
grep -q "^match done" "$work/out.txt" || fail "the match did not reach its end"
# Every game log line starts with its time stamp (HH:mm:ss.fff).
if grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} ' "$work/out.txt" "$work/err.txt"; then
  fail "debug lines on the terminal"
fi
grep -q "Stack Info" "$work/out.txt" "$work/err.txt" && fail "a stack trace on the terminal"
grep -q "<color" "$work/out.txt" "$work/err.txt" && fail "colour tags on the terminal"
[[ -s "$work/err.txt" ]] && fail "warnings or errors during a normal match"
log=$(ls "$work"/data/Log/*.txt 2>/dev/null | head -1)
[[ -n "$log" ]] || fail "no log file"
[[ -n "$log" ]] && ! grep -q "开始新回合" "$log" && fail "the log file lost the debug lines"

env -u QUADRACE_QUIET "$game" --headless --frames 120 --verbose --data-dir "$work/verbose" >"$work/verbose.txt" 2>&1
grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} ' "$work/verbose.txt" || fail "--verbose shows no debug line"
grep -q "<color" "$work/verbose.txt" && fail "--verbose shows colour tags"

"$game" --version | grep -qE '^quadrace [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version does not print the version"
"$game" --help | grep -q -- "--verbose" || fail "--help does not list --verbose"
exit $status
