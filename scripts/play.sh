#!/usr/bin/env bash
# Builds the game and starts it. With no display it plays a short scripted
# demo headless and says where its screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target quadrace
exec build/dev/app/quadrace "$@"
