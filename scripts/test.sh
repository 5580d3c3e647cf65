#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build, then the sanitizer build, then a short
# run of each fuzz target when clang is present, then the browser build played in headless Chromium.
# Usage: scripts/test.sh [--quick]   (--quick: the optimised build only; QUADRACE_WEB=0 leaves out the
# browser build)
set -euo pipefail
cd "$(dirname "$0")/.."

WEB=${QUADRACE_WEB:-1}
if [ "${1:-}" = "--quick" ]; then WEB=0; fi
if [ "$WEB" = 1 ]; then bash scripts/deps.sh web; else bash scripts/deps.sh; fi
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

# The browser build's C libraries are built once (and reused from build/web-libs/ later). Most of
# their time is SDL2's configure step, which runs one compiler check after another on one core, so
# they build beside the desktop builds.
if [ "$WEB" = 1 ]; then
  mkdir -p build
  web_libs_start=$SECONDS
  nice bash scripts/web-libs.sh >build/web-libs.log 2>&1 &
  web_libs_pid=$!
fi

run_preset dev
echo "== tests: dev"
timed "tests dev" ctest --preset dev -j "$JOBS"

if [ "${1:-}" = "--quick" ]; then
  exit 0
fi

# The sanitizer and fuzz builds come before the browser build, so that the libraries' one-core
# configure steps have the whole dev, asan and fuzz builds to hide behind.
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

if [ "$WEB" = 1 ]; then
  echo "== web libraries (built beside the desktop build)"
  wait_start=$SECONDS
  if ! wait "$web_libs_pid"; then
    tail -n 40 build/web-libs.log
    echo "The browser build's libraries failed; the whole log is build/web-libs.log."
    exit 1
  fi
  grep "^== web" build/web-libs.log || true
  echo "== web libraries ready; the tests waited $((SECONDS - wait_start)) s for them, $((SECONDS - web_libs_start)) s after they started"
  # The web preset is a unity build of its own; the desktop's CI options (lld, line tables) are not
  # for Emscripten.
  echo "== configure and build: web"
  cmake --preset web >/dev/null
  timed "build web" cmake --build --preset web -j "$JOBS"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  echo "== tests: browser"
  timed "browser test" node tests/web/browser-test.mjs build/web build/web-test
fi

echo "All tests passed in $SECONDS s."
