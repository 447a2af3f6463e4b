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

# What a player downloads stays within these (bytes, gzipped): the whole page, and the font faces
# packed into korvalis.data (cut down to the game's codepoints at build time).
PAGE_BUDGET=2000000
FONT_BUDGET=150000
say "The page's files (bytes as built / gzipped)"
total_raw=0 total_gz=0
for file in korvalis.html korvalis.js korvalis.wasm korvalis.data korvalis-icon.png korvalis-icon-192.png \
  korvalis-icon-512.png korvalis.webmanifest korvalis-sw.js; do
  raw="$(stat -c %s "$WEB_BUILD/$file")" gz="$(gzip -9c "$WEB_BUILD/$file" | wc -c)"
  printf '    %-22s %9d / %9d\n' "$file" "$raw" "$gz"
  total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz))
done
printf '    %-22s %9d / %9d\n' "the page in all" "$total_raw" "$total_gz"
fonts_raw="$(cat "$WEB_BUILD"/fonts/*.ttf | wc -c)" fonts_gz="$(cat "$WEB_BUILD"/fonts/*.ttf | gzip -9c | wc -c)"
printf '    %-22s %9d / %9d   (%d faces, inside korvalis.data)\n' "of it the fonts" "$fonts_raw" "$fonts_gz" \
  "$(ls "$WEB_BUILD"/fonts/*.ttf | wc -l)"
[ "$total_gz" -lt "$PAGE_BUDGET" ] || die "The page is $total_gz bytes gzipped; it must stay below $PAGE_BUDGET."
[ "$fonts_gz" -lt "$FONT_BUDGET" ] || die "The fonts are $fonts_gz bytes gzipped; they must stay below $FONT_BUDGET."

say "Testing the page in headless Chromium"
node "$KORVALIS_ROOT/tests/web/run.mjs" "$WEB_BUILD" "$WEB_BUILD/web-shots" ||
  die "The browser tests failed (screenshots in $WEB_BUILD/web-shots)."
