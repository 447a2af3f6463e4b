#!/usr/bin/env bash
# Installs what the Windows build of Korvalis needs on a Debian machine, and only what is missing:
#
# 1. Debian packages: mingw-w64 (64-bit, POSIX threads), Wine, icoutils (the program icon), NSIS (the
#    installer), zip, the GoogleTest sources, and the X tools of the Wine tests.
# 2. raylib, GLFW and GoogleTest cross-built for Windows from the same Debian source packages that
#    the Linux build uses (scripts/debian-sources.sh fetches them when no set-up did yet), into their own
#    prefix that later runs reuse:
#    ${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps/prefix-mingw
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"

MINGW_PREFIX="$KORVALIS_CACHE/prefix-mingw"
TOOLCHAIN="$KORVALIS_ROOT/cmake/mingw-w64-x86_64.cmake"
# Raised whenever the cross build below changes, so that a cached prefix is built again once.
RECIPE=1
STAMP="$MINGW_PREFIX/korvalis-mingw.stamp"
LOG_DIR="$KORVALIS_CACHE/logs"
JOBS=$((KORVALIS_JOBS < 6 ? KORVALIS_JOBS : 6))

WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 icoutils zip unzip googletest nsis
  xvfb xauth x11-apps netpbm librsvg2-bin gettext
  fonts-noto-core fonts-noto-mono fonts-dejavu-core
  dpkg-dev debian-archive-keyring
)

# --- 2. raylib, GLFW and GoogleTest for Windows -------------------------------------------------------
cached_prefix_ok() {
  [ -f "$STAMP" ] && grep -qx "recipe=$RECIPE" "$STAMP" &&
    [ -f "$MINGW_PREFIX/lib/cmake/raylib/raylib-config.cmake" ] &&
    [ -f "$MINGW_PREFIX/lib/cmake/glfw3/glfw3Config.cmake" ] &&
    [ -f "$MINGW_PREFIX/lib/cmake/GTest/GTestConfig.cmake" ]
}

run_logged() { # log-file command...
  local log="$1"
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    die "Command failed: $*" "Full log: $log"
  fi
}

cross_build() { # name source-folder log cmake-arguments...
  local name="$1" src="$2" log="$3" build="$KORVALIS_CACHE/build-mingw/$1"
  shift 3
  rm -rf "$build"
  run_logged "$log" cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$MINGW_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DKORVALIS_DEPS_PREFIX="$MINGW_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@"
  run_logged "$log" cmake --build "$build" --parallel "$JOBS"
  run_logged "$log" cmake --install "$build"
}

build_prefix() {
  local glfw_dsc raylib_dsc work log="$LOG_DIR/mingw.log"
  glfw_dsc="$(source_package glfw3 "$GLFW_MIN" "$GLFW_BELOW")"
  raylib_dsc="$(source_package raylib "$RAYLIB_MIN" "$RAYLIB_BELOW")"
  mkdir -p "$LOG_DIR"
  : >"$log"
  work="$KORVALIS_CACHE/build-mingw"
  rm -rf "$work" "$MINGW_PREFIX"
  mkdir -p "$work" "$MINGW_PREFIX"
  # The same unpacking as the Linux build: Debian's patches applied.
  run_logged "$log" dpkg-source -x "$glfw_dsc" "$work/glfw3-src"
  run_logged "$log" dpkg-source -x "$raylib_dsc" "$work/raylib-src"

  say "Cross-building GLFW for Windows (log: $log)"
  cross_build glfw "$work/glfw3-src" "$log" \
    -DGLFW_BUILD_WIN32=ON -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF -DGLFW_INSTALL=ON
  say "Cross-building raylib for Windows (log: $log)"
  cross_build raylib "$work/raylib-src" "$log" \
    -DCMAKE_PREFIX_PATH="$MINGW_PREFIX" -Dglfw3_DIR="$MINGW_PREFIX/lib/cmake/glfw3" \
    -DPLATFORM=Desktop -DUSE_EXTERNAL_GLFW=ON -DUSE_AUDIO=ON -DBUILD_EXAMPLES=OFF
  say "Cross-building GoogleTest for Windows (log: $log)"
  cross_build googletest /usr/src/googletest "$log" -DBUILD_GMOCK=ON -Dgtest_force_shared_crt=OFF

  # The stamp goes last: without it the next run starts again from a clean prefix.
  printf 'recipe=%s\nraylib=%s\nglfw3=%s\n' "$RECIPE" "$(basename "$raylib_dsc" .dsc)" \
    "$(basename "$glfw_dsc" .dsc)" >"$STAMP"
  rm -rf "$work"
  say "raylib, GLFW and GoogleTest for Windows installed in $MINGW_PREFIX"
}

provide_prefix() {
  mkdir -p "$KORVALIS_CACHE"
  # The same lock as scripts/setup-deps.sh: two set-ups never build into the cache together.
  exec 9>"$KORVALIS_CACHE/lock"
  flock 9
  if cached_prefix_ok; then
    say "Windows libraries: already built in $MINGW_PREFIX"
  else
    build_prefix
  fi
  exec 9>&-
}

command -v apt-get >/dev/null 2>&1 || die "The Windows build is set up on Debian only (it uses Debian's mingw-w64 and Wine)."
apt_install "the Windows build" "${WINDOWS_PACKAGES[@]}"
provide_prefix
