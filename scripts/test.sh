#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build, then the
# sanitizer build, then a short run of each fuzz target when clang is present.
# Usage: scripts/test.sh [--quick]   (--quick: the optimised build only)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
JOBS=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Under CI (CI set, as CI runners do) each build is a clean one-shot build: unity batches,
# line-table debug info and lld (QUADRACE_CI_BUILD in cmake/Quadrace.cmake). Otherwise the
# presets build as they do for everyday work.
case "${CI:-}" in
  "" | 0 | false) CI_BUILD=OFF ;;
  *) CI_BUILD=ON ;;
esac

configure() {
  cmake --preset "$1" -DQUADRACE_CI_BUILD="$CI_BUILD" >/dev/null
}

# Runs a command and then prints how long it took, so that a CI log shows where its time goes.
timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  echo "== $label: $((SECONDS - start)) s"
}

run_preset() {
  local preset=$1
  echo "== configure and build: $preset"
  configure "$preset"
  timed "build $preset" cmake --build --preset "$preset" -j "$JOBS"
}

run_preset dev
echo "== tests: dev"
timed "tests dev" ctest --preset dev -j "$JOBS"

if [ "${1:-}" = "--quick" ]; then
  exit 0
fi

run_preset asan
echo "== tests: asan"
timed "tests asan" ctest --preset asan -j "$JOBS"

if command -v clang++ >/dev/null 2>&1; then
  echo "== configure and build: fuzz"
  configure fuzz
  timed "build fuzz" cmake --build --preset fuzz -j "$JOBS" --target fuzz_targets
  # A short run of every target, side by side (each on one core, for the full time).
  timed "fuzz" bash scripts/fuzz_soak.sh --no-build --seconds "${FUZZ_SECONDS:-60}"
fi
echo "All tests passed in $SECONDS s."
