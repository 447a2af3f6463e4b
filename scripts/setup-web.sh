#!/usr/bin/env bash
# Installs what the browser build of Korvalis needs, and only what is missing, so a second run is quick.
#
# 1. Debian packages by name: emscripten (with its clang, binaryen and node), Chromium for the page
#    tests, the font packages whose free faces are bundled into the page, and fontTools, whose
#    pyftsubset cuts each face down to the codepoints the game loads.
# 2. raylib for the web (PLATFORM=Web, emscripten's own GLFW), built from the same Debian raylib source
#    package as the desktop build (scripts/debian-sources.sh fetches it when no set-up did yet), into its
#    own cached prefix:
#    ${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps/prefix-web
#    emscripten's GLFW is older than the one raylib expects and lacks three calls (glfwSetWindowAttrib
#    twice, glfwSetWindowContentScaleCallback); they get no-op stand-ins from a header that the compiler
#    includes before every raylib file, so raylib's own files stay as Debian ships them.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"

WEB_PREFIX="$KORVALIS_CACHE/prefix-web"
# Raised whenever the web build of raylib below changes, so that a cached build is redone once.
WEB_RECIPE=1
WEB_STAMP="$WEB_PREFIX/korvalis-web.stamp"

WEB_PACKAGES=(emscripten chromium gettext optipng pngquant fonts-noto-core fonts-noto-mono fonts-dejavu-core python3-fonttools
  dpkg-dev xz-utils debian-archive-keyring)

web_raylib_ok() {
  local dsc="$1"
  [ -f "$WEB_STAMP" ] && grep -qx "recipe=$WEB_RECIPE" "$WEB_STAMP" &&
    grep -qx "source=$(basename "$dsc")" "$WEB_STAMP" &&
    [ -f "$WEB_PREFIX/lib/libraylib.a" ] && [ -f "$WEB_PREFIX/include/raylib.h" ]
}

build_web_raylib() {
  local dsc="$1" log="$KORVALIS_CACHE/logs/raylib-web.log" work="$KORVALIS_CACHE/build/raylib-web"
  mkdir -p "$KORVALIS_CACHE/logs"
  : >"$log"
  rm -rf "$work" "$WEB_PREFIX"
  mkdir -p "$work" "$WEB_PREFIX"
  say "Building raylib for the web from $(basename "$dsc") (log: $log)"
  dpkg-source -x "$dsc" "$work/tree" >>"$log" 2>&1 || die "dpkg-source could not unpack $dsc (log: $log)"
  cat >"$work/glfw-web-standins.h" <<'EOF'
/* GLFW calls that raylib makes and emscripten's GLFW does not have. In a browser the page decides the
 * canvas size and the device pixel ratio, so none of them has anything to do. */
#define glfwSetWindowAttrib(window, attrib, value) ((void)(window), (void)(attrib), (void)(value))
#define glfwSetWindowContentScaleCallback(window, callback) ((void)(window), (void)(callback), (void*)0)
EOF
  local flags="-include $work/glfw-web-standins.h"
  if ! emcmake cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DPLATFORM=Web -DGRAPHICS=GRAPHICS_API_OPENGL_ES2 -DUSE_AUDIO=ON -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_EXAMPLES=OFF -DCMAKE_C_FLAGS="$flags" >>"$log" 2>&1 ||
    ! cmake --build "$work/build" --parallel "$KORVALIS_JOBS" >>"$log" 2>&1 ||
    ! cmake --install "$work/build" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    die "raylib could not be built for the web (full log: $log)."
  fi
  printf 'recipe=%s\nsource=%s\n' "$WEB_RECIPE" "$(basename "$dsc")" >"$WEB_STAMP"
  rm -rf "$work"
  say "raylib for the web installed in $WEB_PREFIX"
}

apt_install "the web build" "${WEB_PACKAGES[@]}"
# Debian's emscripten runs its JavaScript tools with the machine's node; a node that is not Debian's own
# does not look in Debian's module folder, where emscripten's acorn lives.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

mkdir -p "$KORVALIS_CACHE"
exec 8>"$KORVALIS_CACHE/lock-web"
flock 8
dsc="$(source_package raylib "$RAYLIB_MIN" "$RAYLIB_BELOW")"
if web_raylib_ok "$dsc"; then
  say "raylib for the web: already built in $WEB_PREFIX"
else
  build_web_raylib "$dsc"
fi
