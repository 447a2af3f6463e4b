#!/usr/bin/env bash
# Checks the game as a player gets it: installed with cmake --install, unpacked from the portable archive
# and installed from the .deb into a throw-away root.
#
#   scripts/test-package.sh [BUILD_FOLDER]     (default build/, built with its tests)
#
# - installed into a temporary prefix that is then made read-only: --version and --help without a
#   display, the menu entry and the AppStream metadata validated, the game started from another folder
#   under Xvfb shows its menu over the room and ends with 0 when its window is closed, the window's class
#   is the entry's StartupWMClass, the self-check run by root and by an unprivileged user writes its
#   report into the folder it was started from, and afterwards the prefix is unchanged file by file;
# - the portable archive: its contents, the game started from another folder, reports beside the program
#   while that folder is writable and in the starting folder when it is not, its menu-entry script;
# - the .deb: its control fields and file list, lintian without errors (the warnings are printed), and
#   an install with dpkg into a throw-away root from which the game starts and closes with 0.
# The screenshots of the menus are kept in BUILD_FOLDER/package-test/.
set -uo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$(cd "${1:-$KORVALIS_ROOT/build}" && pwd)"
probe="$build/tests/menu_probe"
shots="$build/package-test"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-package-test.XXXXXX")"
# Everything below must be reachable by the unprivileged user of the read-only checks.
chmod 755 "$tmp"
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$shots"

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
pass() { printf 'ok: %s\n' "$*"; }
# expect WHAT EXPECTED ACTUAL
expect() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected '$2', got '$3'"; fi
}

bash "$KORVALIS_ROOT/scripts/setup-package.sh"
[ -x "$probe" ] || die "$probe is missing: build $build with its tests first."
KORVALIS_PACKAGE_BUILD="$build" bash "$KORVALIS_ROOT/scripts/package.sh" "$tmp/out" >"$tmp/package.log" 2>&1 ||
  { cat "$tmp/package.log"; die "scripts/package.sh failed."; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$tmp/out/korvalis_${version}_amd64.deb"
tarball="$tmp/out/korvalis-$version-linux-$(uname -m).tar.gz"

# Every file and folder with its type, mode, size, time and checksum: two equal listings mean nothing was
# written, created, removed or touched, whoever ran the program.
listing() {
  (cd "$1" && find . -printf '%y %m %s %T@ %p\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}

# An unprivileged user for the checks that root's rights would make meaningless.
as_player() {
  if [ "$(id -u)" -ne 0 ]; then
    "$@"
  else
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  fi
}

png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" 2>/dev/null | tr -s ' \n' ' ')
  # shellcheck disable=SC2086
  set -- $bytes
  [ $# -eq 8 ] || { echo "none"; return; }
  echo "$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))x$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))"
}

entry_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# check_window NAME PROGRAM ROOM_PICTURE START_FOLDER: the game started from START_FOLDER under Xvfb,
# looked at and closed by the probe; the window's class must be the menu entry's StartupWMClass.
check_window() {
  local name="$1" program="$2" room="$3" start="$4" home="$tmp/home-$1"
  mkdir -p "$home"
  cat >"$tmp/window-$name.sh" <<SCRIPT
cd "$start" || exit 9
env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" LIBGL_ALWAYS_SOFTWARE=1 \
  "$program" >"$tmp/window-$name.out" 2>&1 &
game=\$!
"$probe" "$room" "$shots/menu-$name.png" >"$tmp/probe-$name.out" 2>&1
echo "probe \$?"
wait \$game
echo "game \$?"
SCRIPT
  local result
  result="$(timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" bash "$tmp/window-$name.sh")"
  expect "$name: the menu over the room (probe)" "probe 0" "$(grep '^probe' <<<"$result")"
  grep '^FAIL' "$tmp/probe-$name.out" | sed "s/^/  $name: /"
  expect "$name: closing the window ends the game with 0" "game 0" "$(grep '^game' <<<"$result")"
  expect "$name: window class is the menu entry's StartupWMClass" "class Korvalis Korvalis" \
    "$(grep '^class' "$tmp/probe-$name.out")"
}

# check_self_check NAME PROGRAM START_FOLDER REPORT_FOLDER [as_player]: --test from START_FOLDER writes
# simulation.txt and test-session into REPORT_FOLDER and says so on stderr.
check_self_check() {
  local name="$1" program="$2" start="$3" reports="$4" runner="${5:-}" code
  (cd "$start" && $runner env -u DISPLAY -u WAYLAND_DISPLAY HOME="$start" "$program" --test \
    >"$tmp/test-$name.out" 2>"$tmp/test-$name.err")
  code=$?
  expect "$name: --test ends with 0" 0 "$code"
  expect "$name: the self-check's last line" \
    "OK recursion results -> main menu -> save -> restore -> results -> new game" \
    "$(tail -n 1 "$reports/simulation.txt" 2>/dev/null)"
  [ -f "$reports/test-session/session.bin" ] && pass "$name: test-session saved in $reports" ||
    fail "$name: no test-session/session.bin in $reports"
  expect "$name: stderr says where the reports go" "Korvalis: reports of this run go to $reports" \
    "$(grep 'reports of this run' "$tmp/test-$name.err")"
}

# --- 1. cmake --install into a prefix that is then read-only -----------------------------------------
say "Installed copy"
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" --strip >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; }
installed="$prefix/games/korvalis"
for file in games/korvalis share/korvalis/assets/room.png share/korvalis/assets/badges.txt \
  share/korvalis/assets/questions.txt share/applications/korvalis.desktop \
  share/icons/hicolor/scalable/apps/korvalis.svg share/metainfo/org.example.korvalis.metainfo.xml \
  share/doc/korvalis/copyright share/man/man6/korvalis.6.gz; do
  [ -f "$prefix/$file" ] || fail "installed: $file is missing"
done
for size in 48 128 256; do
  expect "installed: the ${size} px icon" "${size}x${size}" "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/korvalis.png")"
done
chmod -R a-w "$prefix"
listing "$prefix" >"$tmp/prefix.before"

expect "--version without a display" "Korvalis $version" "$(env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --version 2>&1)"
help="$(env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --help 2>"$tmp/help.err")"
expect "--help ends with 0" 0 "$?"
expect "--help writes nothing on stderr" "" "$(cat "$tmp/help.err")"
for mode in --test --playtest --playtest-recursion --preview --displaytest --version --help; do
  grep -q -- "^  $mode " <<<"$help" || fail "--help does not list $mode"
done

entry="$prefix/share/applications/korvalis.desktop"
desktop-file-validate "$entry" && pass "desktop-file-validate" || fail "desktop-file-validate $entry"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$tmp/appstream.out" 2>&1 &&
  pass "appstreamcli validate --no-net" || { cat "$tmp/appstream.out"; fail "appstreamcli validate"; }
expect "the menu entry starts the installed program" "$installed" "$(entry_value "$entry" Exec)"
expect "the menu entry's icon" korvalis "$(entry_value "$entry" Icon)"
expect "the menu entry's categories" "Game;Simulation;" "$(entry_value "$entry" Categories)"

# A prefix whose path the menu entry must quote.
odd="$tmp/odd prefix \$HOME 100%"
cmake --install "$build" --prefix "$odd" >/dev/null 2>&1 || fail "cmake --install into '$odd'"
desktop-file-validate "$odd/share/applications/korvalis.desktop" && pass "a quoted Exec validates" ||
  fail "desktop-file-validate with the prefix '$odd'"
expect "the quoted Exec" "\"$tmp/odd prefix \\\\\$HOME 100%%/games/korvalis\"" \
  "$(entry_value "$odd/share/applications/korvalis.desktop" Exec)"
rm -rf "$odd"

elsewhere="$tmp/elsewhere"
mkdir -p "$elsewhere"
check_window installed "$installed" "$prefix/share/korvalis/assets/room.png" "$elsewhere"
mkdir -p "$tmp/start-root" "$tmp/start-player"
chown 65534:65534 "$tmp/start-player" 2>/dev/null || chmod 777 "$tmp/start-player"
check_self_check installed-root "$installed" "$tmp/start-root" "$tmp/start-root"
check_self_check installed-player "$installed" "$tmp/start-player" "$tmp/start-player" as_player
listing "$prefix" >"$tmp/prefix.after"
if cmp -s "$tmp/prefix.before" "$tmp/prefix.after"; then
  pass "the installed prefix is unchanged after every run"
else
  fail "the program changed its prefix:"
  diff "$tmp/prefix.before" "$tmp/prefix.after" | head -n 20
fi

# --- 2. the portable archive ----------------------------------------------------------------------------
say "Portable archive $(basename "$tarball")"
portable="$tmp/portable/korvalis-$version-linux-$(uname -m)"
mkdir -p "$tmp/portable"
tar -xzf "$tarball" -C "$tmp/portable" || fail "the archive does not unpack"
for file in korvalis assets/room.png assets/badges.txt assets/questions.txt korvalis.desktop \
  install-menu-entry.sh LICENSE COPYRIGHT icons/hicolor/48x48/apps/korvalis.png \
  icons/hicolor/256x256/apps/korvalis.png icons/hicolor/scalable/apps/korvalis.svg; do
  [ -e "$portable/$file" ] || fail "archive: $file is missing"
done
desktop-file-validate "$portable/korvalis.desktop" && pass "archive: desktop-file-validate" ||
  fail "archive: desktop-file-validate"
check_window portable "$portable/korvalis" "$portable/assets/room.png" "$elsewhere"
mkdir -p "$tmp/start-portable"
check_self_check portable-writable "$portable/korvalis" "$tmp/start-portable" "$portable"
[ ! -e "$tmp/start-portable/simulation.txt" ] || fail "archive: the report also landed in the starting folder"
rm -rf "$portable/simulation.txt" "$portable/test-session"
chmod -R a-w "$portable"
mkdir -p "$tmp/start-portable-player"
chown 65534:65534 "$tmp/start-portable-player" 2>/dev/null || chmod 777 "$tmp/start-portable-player"
check_self_check portable-read-only "$portable/korvalis" "$tmp/start-portable-player" "$tmp/start-portable-player" as_player
chmod -R u+w "$portable"
menu="$tmp/menu"
XDG_DATA_HOME="$menu" sh "$portable/install-menu-entry.sh" >/dev/null || fail "install-menu-entry.sh"
desktop-file-validate "$menu/applications/korvalis.desktop" && pass "archive: the user's menu entry validates" ||
  fail "archive: the user's menu entry does not validate"
expect "archive: the user's menu entry starts this copy" "\"$portable/korvalis\"" \
  "$(entry_value "$menu/applications/korvalis.desktop" Exec)"
[ -f "$menu/icons/hicolor/128x128/apps/korvalis.png" ] || fail "archive: the icons were not copied"
# --remove takes away exactly what it wrote: a neighbour's icon and the saves stay (and the menu's own
# cache, which update-desktop-database keeps, where that tool is installed).
mkdir -p "$menu/Korvalis" && : >"$menu/Korvalis/session.bin" && : >"$menu/icons/hicolor/48x48/apps/other.png"
XDG_DATA_HOME="$menu" sh "$portable/install-menu-entry.sh" --remove >/dev/null || fail "install-menu-entry.sh --remove"
expect "archive: --remove leaves only the other files" "./Korvalis/session.bin ./icons/hicolor/48x48/apps/other.png" \
  "$(cd "$menu" && find . -type f ! -name mimeinfo.cache | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"

# --- 3. the Debian package --------------------------------------------------------------------------------
say "Debian package $(basename "$deb")"
dpkg-deb -I "$deb" >"$tmp/deb.info" || fail "dpkg-deb -I"
dpkg-deb -c "$deb" >"$tmp/deb.list" || fail "dpkg-deb -c"
sed -n '/^ [A-Z][A-Za-z-]*:/,$p' "$tmp/deb.info"
awk '{ print $NF }' "$tmp/deb.list"
field() { dpkg-deb -f "$deb" "$1"; }
expect "deb: Package" korvalis "$(field Package)"
expect "deb: Version" "$version" "$(field Version)"
expect "deb: Section" games "$(field Section)"
expect "deb: Architecture" amd64 "$(field Architecture)"
depends="$(field Depends)"
depends_names="$(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<<"$depends" | tr -s ' ' '\n')"
# The package of every shared library the program links, and what it opens or reads at run time.
linked=()
while read -r library; do
  path="$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF; exit }')"
  # With the merged /usr the loader's path and the package's may differ by a link.
  owner="$( (dpkg -S "$path" || dpkg -S "$(readlink -f "$path")") 2>/dev/null | head -n 1 | cut -d: -f1)"
  [ -n "$owner" ] && linked+=("$owner") || fail "deb: no package owns the linked $library"
done < <(readelf -d "$installed" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
expect "deb: the program links X11, fontconfig, libstdc++ and libc" "libc6 libfontconfig1 libstdc++6 libx11-6" \
  "$(printf '%s\n' "${linked[@]}" | grep -xE 'libc6|libfontconfig1|libstdc\+\+6|libx11-6' | sort -u | tr '\n' ' ' | sed 's/ $//')"
# What GLFW opens at run time on X11 and on Wayland, and the one font family with every glyph.
for package in "${linked[@]}" libgl1 libxrandr2 libxcursor1 libegl1 libwayland-client0 libwayland-cursor0 \
  libwayland-egl1 libxkbcommon0 libdecor-0-0 fonts-dejavu-core; do
  grep -qxF "$package" <<<"$depends_names" || fail "deb: Depends lacks $package"
done
expect "deb: Recommends" "fonts-noto-core, fonts-noto-mono, libasound2 | libpulse0" "$(field Recommends)"
# Every dependency names a real package: here they are all installed.
for package in $depends_names; do
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" == ii* ]] ||
    fail "deb: the dependency $package is not a package installed here"
done
for file in ./usr/games/korvalis ./usr/share/korvalis/assets/room.png ./usr/share/korvalis/assets/badges.txt \
  ./usr/share/korvalis/assets/questions.txt ./usr/share/applications/korvalis.desktop \
  ./usr/share/icons/hicolor/48x48/apps/korvalis.png ./usr/share/icons/hicolor/128x128/apps/korvalis.png \
  ./usr/share/icons/hicolor/256x256/apps/korvalis.png ./usr/share/icons/hicolor/scalable/apps/korvalis.svg \
  ./usr/share/metainfo/org.example.korvalis.metainfo.xml ./usr/share/doc/korvalis/copyright \
  ./usr/share/doc/korvalis/changelog.gz; do
  awk '{ print $NF }' "$tmp/deb.list" | grep -qxF "$file" || fail "deb: $file is not in the package"
done
lintian --fail-on error "$deb" >"$tmp/lintian.out" 2>&1
lint=$?
sed -n '/^[EWIP]: /p' "$tmp/lintian.out"
expect "lintian reports no error" 0 "$lint"

root="$tmp/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The throw-away root has no other packages, so the dependencies (checked above) cannot be met there.
# Without root's rights dpkg works under fakeroot.
dpkg_root=(dpkg --root="$root" --log="$root/var/log/dpkg.log")
[ "$(id -u)" -eq 0 ] || dpkg_root=(fakeroot "${dpkg_root[@]}" --force-not-root)
"${dpkg_root[@]}" --force-depends -i "$deb" >"$tmp/dpkg.out" 2>&1 || { cat "$tmp/dpkg.out"; fail "dpkg --root -i"; }
if [ -x "$root/usr/games/korvalis" ]; then
  readelf -d "$root/usr/games/korvalis" | grep -Eq 'NEEDED.*(raylib|glfw)' &&
    fail "deb: the program needs a shared raylib or GLFW" || pass "deb: raylib and GLFW are inside the program"
  check_window deb "$root/usr/games/korvalis" "$root/usr/share/korvalis/assets/room.png" "$elsewhere"
fi
"${dpkg_root[@]}" --purge korvalis >>"$tmp/dpkg.out" 2>&1 || fail "dpkg --root --purge"
expect "deb: removing leaves nothing in /usr" "" "$(find "$root/usr" -mindepth 1 2>/dev/null | head -n 3)"

if [ "$failures" -ne 0 ]; then
  die "$failures package checks failed (see FAIL above)."
fi
say "Package checks passed; the menus seen are in $shots"
