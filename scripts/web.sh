#!/usr/bin/env bash
# Builds the game for a web browser into build/web/ (index.html, quadrace.js, quadrace.wasm and the
# data package quadrace.data) and serves it on 127.0.0.1 for a person to open.
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8080/ (PORT changes it)
#   scripts/web.sh --build-only    build only
#   scripts/web.sh --test          build, then play it in headless Chromium (tests/web/browser-test.mjs)
# The C libraries are built once from Debian's source packages into build/web-libs/ and reused; the
# asset tree comes from the desktop build's asset target. Nothing is downloaded beyond Debian's
# packages and the pinned npm packages of tests/web/.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-serve}
bash scripts/deps.sh web
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  echo "== $label: $((SECONDS - start)) s"
}

timed "web libraries" bash scripts/web-libs.sh
if [ ! -f build/dev/CMakeCache.txt ]; then cmake --preset dev >/dev/null; fi
timed "asset tree (dev)" cmake --build --preset dev -j "$JOBS" --target quadrace_assets
cmake --preset web >/dev/null
timed "build web" cmake --build --preset web -j "$JOBS"

case "$mode" in
  --build-only)
    ;;
  --test)
    # puppeteer-core as the lock file pins it; Debian's chromium is the browser.
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    timed "browser test" node tests/web/browser-test.mjs build/web build/web-test
    ;;
  serve | --serve)
    echo "Open http://127.0.0.1:${PORT:-8080}/ in a browser (Ctrl-C stops the server)."
    exec node tests/web/serve.mjs build/web "${PORT:-8080}"
    ;;
  *)
    echo "usage: scripts/web.sh [--build-only | --test]" >&2
    exit 2
    ;;
esac
