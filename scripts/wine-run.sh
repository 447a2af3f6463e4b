#!/usr/bin/env bash
# Runs a Windows program under Wine the way the tests want it: in the test Wine prefix (KORVALIS_WINEPREFIX,
# else WINEPREFIX, else one in the cache folder), without Wine's own debug output, with UTF-8 as the
# locale so that file names and environment values with Cyrillic letters pass through unchanged.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
cache="${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps"
export WINEPREFIX="${KORVALIS_WINEPREFIX:-${WINEPREFIX:-$cache/wineprefix}}"
export WINEDEBUG=-all
export WINEARCH=win64
# No menu entries, file associations or Mono/Gecko installers in the test prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
export LC_ALL=C.UTF-8
wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] || { echo "wine-run.sh: Wine is not installed (run scripts/setup-windows.sh)" >&2; exit 127; }
exec "$wine" "$@"
