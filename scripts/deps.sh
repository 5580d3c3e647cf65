#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
# Usage: scripts/deps.sh [web]   (web: also what the browser build and its test need)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-gfx-dev libpng-dev
  libssl-dev openssl nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-dejavu-core openjdk-17-jdk-headless
  vorbis-tools fonttools
  clang libclang-rt-14-dev lld
  xvfb xauth xdotool imagemagick
)
# The browser build: Emscripten, the tools that unpack Debian's source packages of the C
# libraries, Node.js with npm for the browser test, and Chromium.
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten dpkg-dev chromium)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
