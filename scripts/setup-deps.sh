#!/usr/bin/env bash
# Installs what Korvalis needs to build and run, and only what is missing, so a second run is quick.
#
#   scripts/setup-deps.sh            what building and playing need (scripts/play.sh)
#   scripts/setup-deps.sh --tests    that and the test tools: GoogleTest, Google Benchmark, Xvfb, clang
#                                    with libFuzzer (scripts/test.sh, scripts/bench.sh)
#
# 1. Debian packages by name (tool chain, CMake, X11/Wayland/GL headers, fontconfig, fonts, Mesa).
# 2. raylib 5.5 or newer with its GLFW back end: an installed one is used as it is. Debian 12 packages
#    neither raylib nor GLFW 3.4, so otherwise both are built from Debian's own source packages of a newer
#    release (scripts/debian-sources.sh fetches them), GLFW for X11 and Wayland both, so that the game
#    runs natively on either kind of desktop session. They are installed into a cache folder outside the
#    work tree that later runs reuse:
#    ${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps/prefix
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"

with_tests=""
case "${1:-}" in
  --tests) with_tests=1 ;;
  "") ;;
  *) die "unknown option $1 (scripts/setup-deps.sh [--tests])" ;;
esac

# Raised whenever the build of raylib or GLFW below changes, so that a cached build is redone once
# (2: GLFW with Wayland beside X11).
RECIPE=2
STAMP="$KORVALIS_PREFIX/korvalis-deps.stamp"

DEBIAN_PACKAGES=(
  build-essential cmake pkg-config dpkg-dev xz-utils ca-certificates debian-archive-keyring
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev libxext-dev libgl-dev libgl1-mesa-dev
  libwayland-dev libxkbcommon-dev libdecor-0-dev libegl-dev
  libasound2
  libfontconfig-dev libspeechd-dev libfreetype-dev fonts-noto-core fonts-noto-mono fonts-dejavu-core
  libgl1-mesa-dri
  librsvg2-bin gettext
)
# Only the test command needs these (Weston's development files for the seat module of the Wayland test,
# the X test extension that the window-event tests press keys and buttons with).
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libweston-10-dev libxtst6)

have_debian_tools() { command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; }

# --- 2. raylib --------------------------------------------------------------------------------------
installed_raylib() {
  local probe
  if pkg-config --atleast-version="$RAYLIB_MIN" raylib 2>/dev/null; then
    echo "$(pkg-config --modversion raylib) (pkg-config)"
    return 0
  fi
  command -v cmake >/dev/null 2>&1 || return 1
  probe="$(mktemp -d)"
  cat >"$probe/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(raylib_probe C)
find_package(raylib $RAYLIB_MIN CONFIG QUIET)
if(NOT raylib_FOUND)
  message(FATAL_ERROR "no raylib")
endif()
message(STATUS "raylib=\${raylib_VERSION} \${raylib_DIR}")
EOF
  local out
  if out="$(cmake -S "$probe" -B "$probe/b" 2>/dev/null)"; then
    rm -rf "$probe"
    echo "$out" | sed -n 's/^-- raylib=//p'
    return 0
  fi
  rm -rf "$probe"
  return 1
}

cached_raylib_ok() {
  [ -f "$STAMP" ] && grep -qx "recipe=$RECIPE" "$STAMP" &&
    [ -f "$KORVALIS_PREFIX/lib/cmake/raylib/raylib-config.cmake" ] &&
    [ -f "$KORVALIS_PREFIX/lib/cmake/glfw3/glfw3Config.cmake" ]
}

# The distribution may package a recent enough raylib itself (newer Debian releases do).
packaged_raylib_candidate() {
  have_debian_tools || return 1
  local candidate
  candidate="$(apt-cache policy libraylib-dev 2>/dev/null | sed -n 's/^ *Candidate: //p')"
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ] && version_in_range "$candidate" "$RAYLIB_MIN" "$RAYLIB_BELOW" &&
    echo "$candidate"
}

run_logged() { # log-file command...
  local log="$1"
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    die "Command failed: $*" "Full log: $log"
  fi
}

build_glfw() { # source folder, install prefix
  local build="$KORVALIS_CACHE/build/glfw" log="$LOG_DIR/glfw.log"
  rm -rf "$build"
  : >"$log"
  run_logged "$log" cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$2" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DGLFW_BUILD_X11=ON -DGLFW_BUILD_WAYLAND=ON \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF -DGLFW_INSTALL=ON
  run_logged "$log" cmake --build "$build" --parallel "$KORVALIS_JOBS"
  run_logged "$log" cmake --install "$build"
}

build_raylib() { # source folder, install prefix
  local build="$KORVALIS_CACHE/build/raylib" log="$LOG_DIR/raylib.log"
  rm -rf "$build"
  : >"$log"
  run_logged "$log" cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$2" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$2" -Dglfw3_DIR="$2/lib/cmake/glfw3" \
    -DPLATFORM=Desktop -DUSE_EXTERNAL_GLFW=ON -DUSE_AUDIO=ON \
    -DBUILD_SHARED_LIBS=OFF -DWITH_PIC=ON -DBUILD_EXAMPLES=OFF -DOpenGL_GL_PREFERENCE=GLVND
  run_logged "$log" cmake --build "$build" --parallel "$KORVALIS_JOBS"
  run_logged "$log" cmake --install "$build"
}

build_raylib_from_debian_sources() {
  local glfw_dsc raylib_dsc work="$KORVALIS_CACHE/build" fresh="$KORVALIS_PREFIX.new" old="$KORVALIS_PREFIX.old"
  glfw_dsc="$(source_package glfw3 "$GLFW_MIN" "$GLFW_BELOW")"
  raylib_dsc="$(source_package raylib "$RAYLIB_MIN" "$RAYLIB_BELOW")"
  rm -rf "$work" "$fresh" "$old"
  mkdir -p "$work" "$fresh"
  run_logged "$LOG_DIR/glfw.log" dpkg-source -x "$glfw_dsc" "$work/glfw3-src"
  run_logged "$LOG_DIR/raylib.log" dpkg-source -x "$raylib_dsc" "$work/raylib-src"
  say "Building $(basename "$glfw_dsc" .dsc) for X11 and Wayland (log: $LOG_DIR/glfw.log)"
  build_glfw "$work/glfw3-src" "$fresh"
  say "Building $(basename "$raylib_dsc" .dsc) (log: $LOG_DIR/raylib.log)"
  build_raylib "$work/raylib-src" "$fresh"
  printf 'recipe=%s\nraylib=%s\nglfw3=%s\n' "$RECIPE" "$(basename "$raylib_dsc" .dsc)" \
    "$(basename "$glfw_dsc" .dsc)" >"$fresh/korvalis-deps.stamp"
  # The CMake packages find their files relative to themselves; the pkg-config files name the prefix.
  sed -i "s|$fresh|$KORVALIS_PREFIX|g" "$fresh"/lib/pkgconfig/*.pc
  # The new prefix replaces the old one in two renames, so builds that use the cache meanwhile see one
  # whole prefix or the other, never a half-built one.
  [ ! -e "$KORVALIS_PREFIX" ] || mv "$KORVALIS_PREFIX" "$old"
  mv "$fresh" "$KORVALIS_PREFIX"
  rm -rf "$old" "$work" "$APT_DIR/lists" "$APT_DIR/cache"
  say "raylib and GLFW installed in $KORVALIS_PREFIX"
}

provide_raylib() {
  local found candidate
  if found="$(installed_raylib)"; then
    say "raylib: using the installed raylib $found"
    return
  fi
  mkdir -p "$KORVALIS_CACHE"
  LOG_DIR="$KORVALIS_CACHE/logs"
  mkdir -p "$LOG_DIR"
  # Two set-ups at once (a play and a test run) must not build into the same prefix together.
  exec 9>"$KORVALIS_CACHE/lock"
  flock 9
  if cached_raylib_ok; then
    say "raylib: $(sed -n 's/^raylib=//p' "$STAMP") already built in $KORVALIS_PREFIX"
    return
  fi
  if candidate="$(packaged_raylib_candidate)" && can_be_root; then
    say "Installing the distribution's raylib $candidate"
    apt_install "raylib" libraylib-dev
    return
  fi
  build_raylib_from_debian_sources
}

if have_debian_tools; then
  apt_install "building Korvalis" "${DEBIAN_PACKAGES[@]}"
  [ -z "$with_tests" ] || apt_install "the tests" "${TEST_PACKAGES[@]}"
else
  warn "not a Debian system: install a C++20 compiler, CMake 3.25+, pkg-config, raylib $RAYLIB_MIN+," \
    "fontconfig, freetype, Mesa and the Noto and DejaVu fonts yourself (for the tests also GoogleTest," \
    "Google Benchmark, Xvfb and xauth)."
fi
provide_raylib
[ -z "$with_tests" ] || bash "$KORVALIS_ROOT/scripts/setup-fuzz.sh"  # clang and libFuzzer for scripts/test-fuzz.sh
