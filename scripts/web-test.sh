#!/usr/bin/env bash
# Builds the browser version of Korvalis into build-web/ and tests it in headless Chromium: the page is
# served from 127.0.0.1 and driven over the DevTools protocol (tests/web/run.mjs). The screenshots land
# in build-web/web-shots/. Prints the sizes of the page's files, as sent and gzipped. Exits non-zero when
# anything fails.
#
# Serving the page yourself: python3 -m http.server --bind 127.0.0.1 --directory build-web 8000
# then open korvalis.html on 127.0.0.1, port 8000, in a browser
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$KORVALIS_ROOT/scripts/setup-web.sh"
# Debian's emscripten runs its tools with the machine's node; see setup-web.sh.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

WEB_BUILD="$KORVALIS_ROOT/build-web"
say "Configuring $WEB_BUILD (emscripten)"
emcmake cmake -S "$KORVALIS_ROOT" -B "$WEB_BUILD" -DCMAKE_BUILD_TYPE=Release \
  -DKORVALIS_WEB_PREFIX="$KORVALIS_CACHE/prefix-web" >"$WEB_BUILD.configure.log" 2>&1 || {
  tail -n 30 "$WEB_BUILD.configure.log" >&2
  die "CMake could not configure the web build (full log: $WEB_BUILD.configure.log)."
}
rm -f "$WEB_BUILD.configure.log"
say "Building the page with $KORVALIS_JOBS jobs"
cmake --build "$WEB_BUILD" --parallel "$KORVALIS_JOBS" || die "The web build failed (see the messages above)."

say "The page's files (bytes as built / gzipped)"
for file in korvalis.html korvalis.js korvalis.wasm korvalis.data; do
  printf '    %-15s %9d / %9d\n' "$file" "$(stat -c %s "$WEB_BUILD/$file")" "$(gzip -9c "$WEB_BUILD/$file" | wc -c)"
done

say "Testing the page in headless Chromium"
node "$KORVALIS_ROOT/tests/web/run.mjs" "$WEB_BUILD" "$WEB_BUILD/web-shots" ||
  die "The browser tests failed (screenshots in $WEB_BUILD/web-shots)."
