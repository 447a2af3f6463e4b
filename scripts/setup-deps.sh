#!/usr/bin/env bash
# Installs what Korvalis needs to build, run and test, and only what is missing, so a second run is quick.
#
# 1. Debian packages by name (tool chain, CMake, X11/GL headers, fontconfig, fonts, GoogleTest, Xvfb, Mesa).
# 2. raylib 5.5 or newer with its GLFW back end: an installed one is used as it is. Debian 12 packages
#    neither raylib nor GLFW 3.4, so otherwise both are built from Debian's own source packages of a newer
#    release, fetched by apt through a private configuration (own sources list, lists and cache folders)
#    that reuses this machine's Debian mirror and checks every file against the Debian archive keyring.
#    They are installed into a cache folder outside the work tree that later runs reuse:
#    ${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps/prefix
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The game is written against the raylib 5.5/6.x interface; GLFW 3.4 brought the fixes raylib relies on.
RAYLIB_MIN=5.5
RAYLIB_BELOW=7
GLFW_MIN=3.4
GLFW_BELOW=4
# Raised whenever the build of raylib or GLFW below changes, so that a cached build is redone once.
RECIPE=1
ARCHIVE_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
# Debian suites searched for the source packages, by their lasting names; the newest fitting version wins.
SOURCE_SUITES=(stable testing unstable)
STAMP="$KORVALIS_PREFIX/korvalis-deps.stamp"

DEBIAN_PACKAGES=(
  build-essential cmake pkg-config dpkg-dev xz-utils ca-certificates debian-archive-keyring
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev libxext-dev libgl-dev libgl1-mesa-dev
  libasound2
  libfontconfig-dev libfreetype-dev fonts-noto-core fonts-noto-mono fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  librsvg2-bin gettext
)

have_debian_tools() { command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; }

# --- 1. Debian packages -----------------------------------------------------------------------------
install_debian_packages() {
  local missing=() p status
  for p in "${DEBIAN_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)"
    [[ $status == ii* ]] || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "Debian packages: all present"
    return
  fi
  can_be_root || die "These Debian packages are missing and this user can neither install them nor use sudo:" \
    "${missing[*]}" "Install them as root (apt-get install ${missing[*]}), then run this script again."
  say "Installing Debian packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
    die "apt-get update failed; check the network and /etc/apt/sources.list*."
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o Dpkg::Use-Pty=0 "${missing[@]}" ||
    die "apt-get could not install: ${missing[*]}"
}

# --- 2. raylib --------------------------------------------------------------------------------------
version_in_range() { # version minimum below
  dpkg --compare-versions "$1" ge "$2" && dpkg --compare-versions "$1" lt "$3~"
}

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

# The URI of this machine's main Debian archive, read from its apt configuration at run time.
debian_mirror() {
  if [ -n "${KORVALIS_DEBIAN_MIRROR:-}" ]; then
    echo "${KORVALIS_DEBIAN_MIRROR%/}"
    return
  fi
  local codename suites uri
  codename="$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)"
  suites="^(${codename:+$codename|}stable|testing|unstable|sid)$"
  local deb822=() oneline=()
  shopt -s nullglob
  deb822=(/etc/apt/sources.list.d/*.sources)
  oneline=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  shopt -u nullglob
  uri=""
  if [ ${#deb822[@]} -gt 0 ]; then
    uri="$(awk -v want="$suites" '
      function flush(   n, i, s, u) {
        if (uris != "" && enabled != "no" && types ~ /(^|[ \t])deb(-src)?([ \t]|$)/) {
          n = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++) if (s[i] ~ want) { split(uris, u, /[ \t]+/); print u[1]; found = 1; exit }
        }
        uris = types = suites = enabled = ""
      }
      FNR == 1 && NR > 1 { flush() }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:.*/, "", key)
        val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "uris") uris = val
        else if (key == "types") types = val
        else if (key == "suites") suites = val
        else if (key == "enabled") enabled = tolower(val)
      }
      END { if (!found) flush() }' "${deb822[@]}")"
  fi
  if [ -z "$uri" ]; then
    local f
    for f in "${oneline[@]}"; do
      [ -r "$f" ] || continue
      uri="$(sed -e 's/#.*//' "$f" | awk -v want="$suites" '
        { gsub(/\[[^]]*\]/, "") }
        ($1 == "deb" || $1 == "deb-src") && $3 ~ want { print $2; exit }')"
      [ -n "$uri" ] && break
    done
  fi
  [ -n "$uri" ] || return 1
  echo "${uri%/}"
}

APT_DIR="$KORVALIS_CACHE/apt"
PRIVATE_APT=(
  -o Dir::Etc::sourcelist="$APT_DIR/sources.list"
  -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$APT_DIR/lists"
  -o Dir::Cache="$APT_DIR/cache"
  -o APT::Sandbox::User="$(id -un)"
)

private_apt_update() {
  local mirror="$1" suite
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  : >"$APT_DIR/sources.list"
  for suite in "${SOURCE_SUITES[@]}"; do
    echo "deb-src [signed-by=$ARCHIVE_KEYRING] $mirror $suite main" >>"$APT_DIR/sources.list"
  done
  # A suite whose signature cannot be checked is refused by apt; the others still count.
  apt-get "${PRIVATE_APT[@]}" update >"$LOG_DIR/apt-update.log" 2>&1 || true
}

# Versions of a source package that the private lists know, newest first, within the wanted range.
source_versions() { # package minimum below
  local v sorted=() i j t
  while read -r v; do
    version_in_range "$v" "$2" "$3" && sorted+=("$v")
  done < <(apt-cache "${PRIVATE_APT[@]}" showsrc "$1" 2>/dev/null |
    awk -v p="$1" '/^Package: /{pk=$2} /^Version: /{if (pk == p) print $2}' | sort -u)
  for ((i = 0; i < ${#sorted[@]}; i++)); do
    for ((j = i + 1; j < ${#sorted[@]}; j++)); do
      if dpkg --compare-versions "${sorted[j]}" gt "${sorted[i]}"; then
        t="${sorted[i]}"; sorted[i]="${sorted[j]}"; sorted[j]="$t"
      fi
    done
  done
  [ ${#sorted[@]} -gt 0 ] && printf '%s\n' "${sorted[@]}"
}

# Downloads (apt verifies every file against the signed indexes) and unpacks the newest version that the
# mirror actually serves. Prints "version<TAB>source folder".
fetch_source() { # package minimum below
  local pkg="$1" ver dest dsc
  while read -r ver; do
    [ -n "$ver" ] || continue
    dest="$KORVALIS_CACHE/src/$pkg-$ver"
    rm -rf "$dest" && mkdir -p "$dest"
    if (cd "$dest" && apt-get "${PRIVATE_APT[@]}" source --download-only "$pkg=$ver") \
      >>"$LOG_DIR/apt-source-$pkg.log" 2>&1; then
      dsc="$(ls "$dest"/*.dsc)"
      if dpkg-source -x "$dsc" "$dest/tree" >>"$LOG_DIR/apt-source-$pkg.log" 2>&1; then
        printf '%s\t%s\n' "$ver" "$dest/tree"
        return 0
      fi
    fi
    warn "$pkg $ver is listed but could not be fetched from the mirror; trying an older version"
    rm -rf "$dest"
  done < <(source_versions "$pkg" "$2" "$3")
  return 1
}

run_logged() { # log-file command...
  local log="$1"
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    die "Command failed: $*" "Full log: $log"
  fi
}

build_glfw() { # source folder
  local build="$KORVALIS_CACHE/build/glfw" log="$LOG_DIR/glfw.log"
  rm -rf "$build"
  : >"$log"
  run_logged "$log" cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$KORVALIS_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DGLFW_BUILD_X11=ON -DGLFW_BUILD_WAYLAND=OFF \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF -DGLFW_INSTALL=ON
  run_logged "$log" cmake --build "$build" --parallel "$KORVALIS_JOBS"
  run_logged "$log" cmake --install "$build"
}

build_raylib() { # source folder
  local build="$KORVALIS_CACHE/build/raylib" log="$LOG_DIR/raylib.log"
  rm -rf "$build"
  : >"$log"
  run_logged "$log" cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$KORVALIS_PREFIX" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$KORVALIS_PREFIX" -Dglfw3_DIR="$KORVALIS_PREFIX/lib/cmake/glfw3" \
    -DPLATFORM=Desktop -DUSE_EXTERNAL_GLFW=ON -DUSE_AUDIO=ON \
    -DBUILD_SHARED_LIBS=OFF -DWITH_PIC=ON -DBUILD_EXAMPLES=OFF -DOpenGL_GL_PREFERENCE=GLVND
  run_logged "$log" cmake --build "$build" --parallel "$KORVALIS_JOBS"
  run_logged "$log" cmake --install "$build"
}

cannot_get_raylib() {
  die "raylib $RAYLIB_MIN or newer (desktop build with GLFW $GLFW_MIN+ and the audio module) could not be had:" \
    "$1" \
    "Install raylib $RAYLIB_MIN+ and GLFW $GLFW_MIN+ from your distribution (newer Debian: libraylib-dev;" \
    "Fedora: raylib-devel; Arch: raylib) or build raylib yourself and put its prefix on CMAKE_PREFIX_PATH," \
    "then run this script again."
}

build_raylib_from_debian_sources() {
  have_debian_tools || cannot_get_raylib "this is not a Debian system, so Debian's source packages are not at hand."
  [ -r "$ARCHIVE_KEYRING" ] || cannot_get_raylib "$ARCHIVE_KEYRING is missing (package debian-archive-keyring)."
  local mirror
  mirror="$(debian_mirror)" || cannot_get_raylib "no Debian mirror was found in /etc/apt/sources.list*."
  say "Fetching the raylib and glfw3 source packages through a private apt configuration ($APT_DIR)"
  private_apt_update "$mirror"
  if [ -z "$(source_versions raylib "$RAYLIB_MIN" "$RAYLIB_BELOW")" ] && can_be_root; then
    # A newer suite may be signed by a key that an older keyring lacks; the keyring update itself comes
    # from this machine's own, already trusted sources.
    say "No usable raylib source listed yet; updating debian-archive-keyring and trying again"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --only-upgrade debian-archive-keyring \
      >>"$LOG_DIR/apt-update.log" 2>&1 || true
    private_apt_update "$mirror"
  fi
  local glfw raylib glfw_ver glfw_src raylib_ver raylib_src
  glfw="$(fetch_source glfw3 "$GLFW_MIN" "$GLFW_BELOW")" ||
    cannot_get_raylib "no glfw3 source package >= $GLFW_MIN could be fetched (log: $LOG_DIR)."
  raylib="$(fetch_source raylib "$RAYLIB_MIN" "$RAYLIB_BELOW")" ||
    cannot_get_raylib "no raylib source package >= $RAYLIB_MIN could be fetched (log: $LOG_DIR)."
  IFS=$'\t' read -r glfw_ver glfw_src <<<"$glfw"
  IFS=$'\t' read -r raylib_ver raylib_src <<<"$raylib"

  rm -rf "$KORVALIS_PREFIX"
  mkdir -p "$KORVALIS_PREFIX"
  say "Building glfw3 $glfw_ver (log: $LOG_DIR/glfw.log)"
  build_glfw "$glfw_src"
  say "Building raylib $raylib_ver (log: $LOG_DIR/raylib.log)"
  build_raylib "$raylib_src"
  # The stamp goes last: without it the next run starts again from a clean prefix.
  printf 'recipe=%s\nraylib=%s\nglfw3=%s\n' "$RECIPE" "$raylib_ver" "$glfw_ver" >"$STAMP"
  # The package lists and the build trees are not needed again; the downloaded sources are small.
  rm -rf "$KORVALIS_CACHE/build" "$raylib_src" "$glfw_src" "$APT_DIR/lists" "$APT_DIR/cache"
  say "raylib $raylib_ver and glfw3 $glfw_ver installed in $KORVALIS_PREFIX"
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
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends libraylib-dev ||
      die "apt-get could not install libraylib-dev"
    return
  fi
  build_raylib_from_debian_sources
}

if have_debian_tools; then
  install_debian_packages
else
  warn "not a Debian system: install a C++20 compiler, CMake 3.25+, pkg-config, raylib $RAYLIB_MIN+," \
    "fontconfig, freetype, GoogleTest, Xvfb, xauth, Mesa and the Noto and DejaVu fonts yourself."
fi
provide_raylib
bash "$KORVALIS_ROOT/scripts/setup-fuzz.sh"  # clang and libFuzzer for scripts/test-fuzz.sh
