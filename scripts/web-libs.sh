#!/usr/bin/env bash
# Builds the C libraries the browser build links (zlib, libpng, FreeType, SDL2, SDL2_image,
# SDL2_ttf, SDL2_mixer, OpenSSL's libcrypto) from their Debian source packages with emcc, as static
# libraries into one prefix. Each library is built once: a stamp file in the prefix marks it done,
# and later runs reuse it. Emscripten's own ports download from the internet, so none is used.
# Usage: scripts/web-libs.sh [build folder]   (default build/web-libs; the prefix is <folder>/prefix)
set -euo pipefail
cd "$(dirname "$0")/.."

ROOT=$(realpath -m "${1:-build/web-libs}")
PREFIX=$ROOT/prefix
SRC=$ROOT/src
JOBS=${JOBS:-$(nproc)}
mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include" "$SRC"

# emcc's helper scripts need Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export CFLAGS="-O2" CXXFLAGS="-O2"

done_stamp() { [ -f "$PREFIX/.done-$1" ]; }
mark_done() { touch "$PREFIX/.done-$1"; }
timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  echo "== web library $label: $((SECONDS - start)) s"
}

# apt-get source needs source entries. A private apt configuration is derived from the machine's
# own package sources (the same archives, with deb-src added), so the host's configuration is
# left alone and no archive address is written into the repository.
APT_DIR=$ROOT/apt
apt_private() {
  apt-get -q -o Dir::State="$APT_DIR/state" -o Dir::Cache="$APT_DIR/cache" \
    -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts="$APT_DIR/sources.list.d" \
    -o Debug::NoLocking=1 "$@"
}
prepare_apt() {
  [ -f "$APT_DIR/.ready" ] && return 0
  rm -rf "$APT_DIR"
  mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial" "$APT_DIR/sources.list.d"
  : >"$APT_DIR/sources.list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$APT_DIR/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$APT_DIR/sources.list.d/$(basename "$f")"
  done
  apt_private update >/dev/null
  touch "$APT_DIR/.ready"
}

# Unpacks a Debian source package into $SRC/<package> (once) and prints the folder.
fetch_source() {
  local pkg=$1 dest=$SRC/$1
  if [ ! -f "$dest/.unpacked" ]; then
    prepare_apt
    rm -rf "$dest" && mkdir -p "$dest"
    (cd "$dest" && apt_private source "$pkg" >/dev/null 2>&1 || { echo "apt-get source $pkg failed" >&2; exit 1; })
    touch "$dest/.unpacked"
  fi
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

cmake_lib() { # <source dir> <build dir> <cmake options...>
  local src=$1 bld=$2
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 \
    || { tail -n 40 "$bld.log"; exit 1; }
  cmake --build "$bld" -j "$JOBS" >>"$bld.log" 2>&1 || { tail -n 40 "$bld.log"; exit 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -n 40 "$bld.log"; exit 1; }
}

# The static SDL satellite libraries install no pkg-config file of their own.
write_pc() { # <name> <library> <requires>
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 built for the browser
Version: 0
Requires: $3
Libs: -L\${libdir} -l$2
Cflags: -I\${includedir}/SDL2
EOF
}

build_zlib() {
  local s
  s=$(fetch_source zlib)
  (cd "$s" && rm -rf _web && mkdir _web && cd _web && CHOST= emconfigure ../configure --static --prefix="$PREFIX" >/dev/null \
    && emmake make -j "$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
}

build_libpng() {
  local s
  s=$(fetch_source libpng1.6)
  cmake_lib "$s" "$ROOT/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_BUILD_ZLIB=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=
}

build_freetype() {
  local s
  s=$(fetch_source freetype)
  # Against the zlib built above: FreeType's bundled copy clashes with it (duplicate inflateInit_).
  cmake_lib "$s" "$ROOT/build-freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_sdl2() {
  local s checks=()
  s=$(fetch_source libsdl2)
  # SDL2's configure step runs 300-odd compiler checks one after another; the answers of the
  # Emscripten this was made for are kept, and any other version runs the checks itself.
  if emcc --version 2>/dev/null | head -n 1 | grep -q ' 3\.1\.6 '; then
    checks=(-C "$PWD/scripts/web-libs/sdl2-checks.cmake")
  fi
  cmake_lib "$s" "$ROOT/build-sdl2" "${checks[@]}" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
}

build_sdl2_image() {
  local s
  s=$(fetch_source libsdl2-image)
  cmake_lib "$s" "$ROOT/build-sdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  write_pc SDL2_image SDL2_image "sdl2 libpng"
}

build_sdl2_ttf() {
  local s
  s=$(fetch_source libsdl2-ttf)
  cmake_lib "$s" "$ROOT/build-sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
  write_pc SDL2_ttf SDL2_ttf "sdl2 freetype2"
}

build_sdl2_mixer() {
  local s
  s=$(fetch_source libsdl2-mixer)
  # Ogg Vorbis through the decoder SDL2_mixer bundles; WAV is built in.
  cmake_lib "$s" "$ROOT/build-sdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  write_pc SDL2_mixer SDL2_mixer "sdl2"
}

build_openssl() {
  local s
  s=$(fetch_source openssl)
  # libcrypto only, without the algorithms and services the game never uses: the default provider
  # links every algorithm it is built with, so each one left out makes the page smaller.
  (cd "$s" && rm -rf _web && mkdir _web && cd _web \
    && CC=emcc AR=emar RANLIB=emranlib ../Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-async no-tests no-ui-console no-sock no-stdio no-legacy no-deprecated no-autoload-config \
      no-des no-rc2 no-rc4 no-idea no-bf no-cast no-camellia no-seed no-sm2 no-sm3 no-sm4 no-whirlpool no-md4 \
      no-mdc2 no-rmd160 no-blake2 no-siphash no-aria no-ocsp no-cms no-ts no-srp no-ct no-comp no-dsa no-dh \
      no-ec no-scrypt no-chacha no-poly1305 no-cmp no-srtp no-gost no-ssl no-tls no-dtls \
      --prefix="$PREFIX" --openssldir="$PREFIX/ssl" >"$ROOT/build-openssl.log" 2>&1 \
    && emmake make -j "$JOBS" build_generated >>"$ROOT/build-openssl.log" 2>&1 \
    && emmake make -j "$JOBS" libcrypto.a >>"$ROOT/build-openssl.log" 2>&1) \
    || { tail -n 40 "$ROOT/build-openssl.log"; exit 1; }
  cp "$s/_web/libcrypto.a" "$PREFIX/lib/"
  rm -rf "$PREFIX/include/openssl"
  cp -r "$s/include/openssl" "$PREFIX/include/"
  cp "$s"/_web/include/openssl/*.h "$PREFIX/include/openssl/"
}

build_one() {
  done_stamp "$1" && return 0
  timed "$1" "build_$1"
  mark_done "$1"
}

start=$SECONDS
# Sources are fetched first, one at a time (apt's private state is not shared between two runs).
for pkg in zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer openssl; do
  fetch_source "$pkg" >/dev/null
done
# libcrypto builds beside the others: SDL2's time goes almost all into its configure step, which
# uses one core.
build_one openssl &
crypto_pid=$!
for lib in zlib libpng freetype sdl2 sdl2_image sdl2_ttf sdl2_mixer; do
  build_one "$lib"
done
wait "$crypto_pid"
echo "== web libraries ready in $PREFIX ($((SECONDS - start)) s)"
