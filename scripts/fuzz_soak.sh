#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a chosen time, side by side, then reports each
# one's result: how many inputs it ran, the size of its corpus, and any finding with its file.
# Usage: scripts/fuzz_soak.sh [--seconds N] [--jobs N] [--no-build] [target ...]
#   --seconds N   time per target (default 600)
#   --jobs N      targets running at once (default: all of them; each takes one core)
#   --no-build    use the fuzz build as it is (scripts/test.sh builds it first)
# The corpus each target grows is kept in build/fuzz/corpus-<name> (seeded from fuzz/corpus/<name>),
# so a later run goes on from where this one stopped; findings go to build/fuzz/findings/, the full
# log of each target to build/fuzz/fuzz-<name>.log. Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=0
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -h | --help) sed -n '2,11p' "$0"; exit 0 ;;
    -*) echo "fuzz_soak.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
case "$seconds$jobs" in
  *[!0-9]*) echo "fuzz_soak.sh: --seconds and --jobs take whole numbers" >&2; exit 2 ;;
esac
if [ "$seconds" -lt 1 ]; then echo "fuzz_soak.sh: --seconds must be at least 1" >&2; exit 2; fi

if [ "$build" -eq 1 ]; then
  if ! command -v clang++ >/dev/null 2>&1; then echo "fuzz_soak.sh: the fuzz build needs clang" >&2; exit 1; fi
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(nproc)" --target fuzz_targets
fi

if [ ${#targets[@]} -eq 0 ]; then
  for bin in build/fuzz/fuzz/fuzz_*; do
    [ -x "$bin" ] && targets+=("$(basename "${bin#build/fuzz/fuzz/fuzz_}")")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then echo "fuzz_soak.sh: no fuzz targets in build/fuzz/fuzz" >&2; exit 1; fi
for name in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/fuzz_$name" ]; then echo "fuzz_soak.sh: no target $name" >&2; exit 2; fi
done
[ "$jobs" -gt 0 ] || jobs=${#targets[@]}

findings=build/fuzz/findings
mkdir -p "$findings"
# -timeout: an input that runs this long is a finding (a hang), not a slow test.
# -rss_limit_mb: memory that grows without bound is a finding too.
run_target() {
  local name=$1 corpus=fuzz/corpus/$1 work=build/fuzz/corpus-$1
  mkdir -p "$work"
  local seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=1536 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" \
    >"build/fuzz/fuzz-$name.log" 2>&1
}

echo "== fuzz: ${#targets[@]} target(s), ${seconds} s each, $jobs at a time"
start=$SECONDS
names=() pids=() statuses=()
wait_one() {  # waits for the oldest running target
  local status=0
  wait "${pids[0]}" || status=$?
  statuses+=("$status")
  pids=("${pids[@]:1}")
}
for name in "${targets[@]}"; do
  while [ ${#pids[@]} -ge "$jobs" ]; do wait_one; done
  run_target "$name" &
  names+=("$name") pids+=($!)
done
while [ ${#pids[@]} -gt 0 ]; do wait_one; done

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]} status=${statuses[$i]} log=build/fuzz/fuzz-${names[$i]}.log
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  corpus=$(find "build/fuzz/corpus-$name" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    printf '== fuzz %-16s ok: %s inputs run, corpus of %s\n' "$name" "$runs" "$corpus"
  else
    failed=1
    printf '== fuzz %-16s FINDING (exit %s): %s\n' "$name" "$status" \
      "$(ls -t "$findings/$name-"* 2>/dev/null | head -n 1 || echo "see $log")"
    grep -m 3 -E 'ERROR:|runtime error|Assertion|terminate called' "$log" | sed 's/^/     /' || true
  fi
done
echo "== fuzz: $((SECONDS - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "A fuzz target found something; its log is build/fuzz/fuzz-<name>.log, the input in $findings/."
  exit 1
fi
