#!/usr/bin/env bash
# Builds the Windows program (korvalis.exe and Korvalis-<version>-windows-x64.zip) into build-windows/ with
# Debian's mingw-w64, then runs its tests with CTest under Wine on a virtual X server, in a Wine prefix
# made for this run alone. Called by scripts/test.sh; exits non-zero when anything fails.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$KORVALIS_ROOT/scripts/setup-deps.sh" >/dev/null
bash "$KORVALIS_ROOT/scripts/setup-windows.sh"

build="$KORVALIS_ROOT/build-windows"
build_game "$build" -DCMAKE_TOOLCHAIN_FILE="$KORVALIS_ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DKORVALIS_DEPS_PREFIX="$KORVALIS_CACHE/prefix-mingw" -DCMAKE_BUILD_TYPE=Release -DKORVALIS_BENCHMARKS=OFF

scratch="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-wine-run.XXXXXX")"
export KORVALIS_WINEPREFIX="$scratch/prefix"
cleanup() {
  # Wine's server ends its programs and then itself; the prefix is removed once it is gone.
  WINEPREFIX="$KORVALIS_WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX="$KORVALIS_WINEPREFIX" wineserver -w >/dev/null 2>&1 || true
  rm -rf "$scratch" 2>/dev/null || { sleep 2; rm -rf "$scratch"; }
}
trap cleanup EXIT

say "Preparing a Wine prefix for the tests ($KORVALIS_WINEPREFIX)"
"$KORVALIS_ROOT/scripts/wine-run.sh" wineboot --init >"$scratch/wineboot.log" 2>&1 ||
  { cat "$scratch/wineboot.log" >&2; die "Wine could not make its prefix (see the messages above)."; }
WINEPREFIX="$KORVALIS_WINEPREFIX" wineserver -w

mkdir -p "$scratch/home" "$scratch/tmp"
say "Running the Windows tests under Wine in $build"
env HOME="$scratch/home" TMPDIR="$scratch/tmp" LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$((KORVALIS_JOBS < 6 ? KORVALIS_JOBS : 6))"
say "Windows program: $build/korvalis.exe and $(cd "$build" && ls Korvalis-*-windows-x64.zip)"
