#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build, then the
# sanitizer build, then a short run of each fuzz target when clang is present.
# Usage: scripts/test.sh [--quick]   (--quick: the optimised build only)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_preset() {
  local preset=$1
  echo "== configure and build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS"
}

run_preset dev
echo "== tests: dev"
ctest --preset dev -j "$JOBS"

if [ "${1:-}" = "--quick" ]; then
  exit 0
fi

run_preset asan
echo "== tests: asan"
ASAN_OPTIONS=detect_leaks=0 ctest --preset asan -j "$JOBS"

if command -v clang++ >/dev/null 2>&1; then
  echo "== configure and build: fuzz"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$JOBS" --target fuzz_targets
  FUZZ_SECONDS=${FUZZ_SECONDS:-60}
  shopt -s nullglob
  for bin in build/fuzz/fuzz/fuzz_*; do
    name=$(basename "$bin"); name=${name#fuzz_}
    corpus=fuzz/corpus/$name
    work=build/fuzz/corpus-$name
    mkdir -p "$work"
    echo "== fuzz: $name for ${FUZZ_SECONDS}s"
    "$bin" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$work" $( [ -d "$corpus" ] && echo "$corpus" ) 2>&1 | tail -n 12
  done
fi
echo "All tests passed."
