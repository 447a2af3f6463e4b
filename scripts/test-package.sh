#!/usr/bin/env bash
# Checks the game as a player gets it: installed with cmake --install, unpacked from the portable archive
# and installed from the .deb with apt into a clean Debian root; then that both packages are reproducible
# and that the game runs natively under a Wayland compositor.
#
#   scripts/test-package.sh [BUILD_FOLDER]     (default build/, built with its tests)
#
# - installed into a temporary prefix that is then made read-only: --version and --help without a
#   display, the menu entry and the AppStream metadata validated, the game started from another folder
#   under Xvfb shows its menu over the room and ends with 0 when its window is closed, the window's class
#   is the entry's StartupWMClass, nothing on stderr speaks of Wayland or warns, the self-check run by root and by an unprivileged user writes its
#   report into the folder it was started from, and afterwards the prefix is unchanged file by file;
# - the portable archive: its contents, the game started from another folder, reports beside the program
#   while that folder is writable and in the starting folder when it is not, its menu-entry script;
# - the .deb, checked by an unprivileged user with a user's PATH (as a sudo user would run this): its
#   control fields (Built-Using, Recommends, the description) and file list, no copied font files (links
#   into the font packages), lintian without errors or warnings;
# - the .deb installed with apt into a clean minimal Debian (mmdebstrap, cached for a week), where only its
#   Depends come in: the game, run by an unprivileged user, shows its menu and closes with 0, and purging
#   the package leaves nothing (skipped with a clear line when the Debian mirror cannot be reached);
# - both packages made a second time from the same build are byte for byte the same (sha256 printed);
# - the installed game under Weston's headless compositor without any X display: the menu over the room
#   on Weston's screenshot, the window's app_id "korvalis" (WAYLAND_DEBUG), no warning lines, and 0 when
#   the compositor closes the window.
# The screenshots of the menus are kept in BUILD_FOLDER/package-test/.
set -uo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"  # the machine's Debian mirror, for the clean root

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

# The .deb's checks that need no rights, run by an unprivileged user with a user's PATH (no /sbin), as a
# player who may use sudo would run them:
#   scripts/test-package.sh --deb-checks DEB PROGRAM WORK_FOLDER DEPS_STAMP VERSION
if [ "${1:-}" = "--deb-checks" ]; then
  deb="$2" installed="$3" tmp="$4" deps_stamp="$5" version="$6"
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
  # The package of every shared library the program links (the loader's own answer, which ldd gives
  # without the administrator's tools on PATH), and what it opens or reads at run time.
  linked=()
  while read -r library; do
    path="$(ldd "$installed" | awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3; exit }')"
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
  expect "deb: Recommends" \
    "fonts-noto-core, fonts-noto-mono, libasound2 | libpulse0, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1-gtk" \
    "$(field Recommends)"
  # raylib and GLFW are linked in from Debian's source packages; Built-Using names their versions.
  # (A build against an installed raylib has no stamp and links nothing in.)
  built_using=""
  if grep -q '^raylib=' "$deps_stamp"; then
    built_using="$(sed -n 's/^raylib=raylib_\(.*\)$/raylib (= \1)/p' "$deps_stamp"), $(sed -n \
      's/^glfw3=glfw3_\(.*\)$/glfw3 (= \1)/p' "$deps_stamp")"
  fi
  expect "deb: Built-Using" "$built_using" "$(field Built-Using)"
  grep -q 'Russian and English' <<<"$(field Description)" && pass "deb: the description names both languages" ||
    fail "deb: the description does not say \"Russian and English\""
  [ -z "$(field Homepage)" ] && pass "deb: no Homepage field (the game has no page of its own yet)" ||
    fail "deb: a Homepage field: $(field Homepage)"
  # No copies of the font packages' files: links to them, each to a file those packages hold here.
  copies="$(awk '$1 !~ /^l/ && $NF ~ /\.(ttf|otf)$/ { print $NF }' "$tmp/deb.list")"
  expect "deb: no copied font files" "" "$copies"
  for link in $(awk '$1 ~ /^l/ && $(NF - 2) ~ /\.ttf$/ { print $(NF - 2) "=" $NF }' "$tmp/deb.list"); do
    target="$(realpath -m "/$(dirname "${link%%=*}")/${link#*=}")"
    dpkg -S "$target" >/dev/null 2>&1 || fail "deb: the font link ${link%%=*} names $target, which no package holds"
  done
  # Every dependency names a real package: here they are all installed.
  for package in $depends_names; do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" == ii* ]] ||
      fail "deb: the dependency $package is not a package installed here"
  done
  for file in ./usr/games/korvalis ./usr/share/korvalis/assets/room.png ./usr/share/korvalis/assets/badges.txt \
    ./usr/share/korvalis/assets/questions.txt ./usr/share/applications/korvalis.desktop \
    ./usr/share/icons/hicolor/48x48/apps/korvalis.png ./usr/share/icons/hicolor/128x128/apps/korvalis.png \
    ./usr/share/icons/hicolor/256x256/apps/korvalis.png ./usr/share/icons/hicolor/scalable/apps/korvalis.svg \
    ./usr/share/metainfo/korvalis.metainfo.xml ./usr/share/doc/korvalis/copyright \
    ./usr/share/doc/korvalis/changelog.gz; do
    awk '{ print $NF }' "$tmp/deb.list" | grep -qxF "$file" || fail "deb: $file is not in the package"
  done
  lintian --fail-on error,warning "$deb" >"$tmp/lintian.out" 2>&1
  lint=$?
  sed -n '/^[EWIP]: /p' "$tmp/lintian.out"
  expect "lintian reports no error and no warning" 0 "$lint"
  
  [ "$failures" -eq 0 ]
  exit
fi

build="$(cd "${1:-$KORVALIS_ROOT/build}" && pwd)"
probe="$build/tests/menu_probe"
shots="$build/package-test"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-package-test.XXXXXX")"
# Everything below must be reachable by the unprivileged user of the read-only checks.
chmod 755 "$tmp"
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$shots"

bash "$KORVALIS_ROOT/scripts/setup-package.sh"
[ -x "$probe" ] || die "$probe is missing: build $build with its tests first."
# The Weston module is built once Weston's development files are there (the set-up just installed them).
if [ ! -f "$build/tests/weston_seat.so" ] && pkg-config --exists libweston-10 2>/dev/null; then
  cmake "$build" >/dev/null && cmake --build "$build" --target weston_seat >/dev/null 2>&1 ||
    warn "the Weston module could not be built in $build"
fi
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
# looked at and closed by the probe; the window's class must be the menu entry's StartupWMClass. The X11
# session has no XDG_RUNTIME_DIR, as under a plain X server or su: the game must still say nothing of
# Wayland, and no warning at all.
check_window() {
  local name="$1" program="$2" room="$3" start="$4" home="$tmp/home-$1"
  mkdir -p "$home"
  cat >"$tmp/window-$name.sh" <<SCRIPT
cd "$start" || exit 9
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR XDG_SESSION_TYPE=x11 HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  LIBGL_ALWAYS_SOFTWARE=1 "$program" >"$tmp/window-$name.out" 2>&1 &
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
  expect "$name: no Wayland complaint and no warning on X11" "" \
    "$(grep -E 'XDG_RUNTIME_DIR|wayland|^WARNING' "$tmp/window-$name.out" | head -n 3)"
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
  share/icons/hicolor/scalable/apps/korvalis.svg share/metainfo/korvalis.metainfo.xml \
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
# The id is the menu entry's name, "korvalis", as the window's app_id must be for a dock to find the
# entry; the validator would rather have a reverse domain name, which the game has none of, and says so
# in a warning (cid-desktopapp-is-not-rdns). That one warning is expected; any other finding fails.
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$tmp/appstream.out" 2>&1
if ! grep -E '^[EWI]: ' "$tmp/appstream.out" | grep -qv 'cid-desktopapp-is-not-rdns' &&
  ! grep -q '^E: ' "$tmp/appstream.out"; then
  pass "appstreamcli validate --no-net (the id's expected warning aside)"
else
  cat "$tmp/appstream.out"
  fail "appstreamcli validate"
fi
# One name everywhere: the AppStream id, the menu entry's file and the window's app_id are "korvalis".
expect "AppStream: the component id" korvalis "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$prefix"/share/metainfo/*.metainfo.xml)"
expect "no placeholder web addresses" "" "$(grep -rl 'example\.\(org\|com\)' "$prefix/share/metainfo" "$prefix/share/applications")"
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
  install-menu-entry.sh LICENSE COPYRIGHT fonts/NotoSans-Regular.ttf fonts/LICENSE-DejaVu.txt icons/hicolor/48x48/apps/korvalis.png \
  icons/hicolor/256x256/apps/korvalis.png icons/hicolor/scalable/apps/korvalis.svg; do
  [ -e "$portable/$file" ] || fail "archive: $file is missing"
done
# The archive runs anywhere, so it carries real copies of the fonts, and its COPYRIGHT their licences.
expect "archive: the fonts are copies, not links" "" "$(find "$portable/fonts" -type l)"
expect "archive: COPYRIGHT gives the fonts' licences" "License: Bitstream-Vera License: OFL-1.1" \
  "$(grep -xE 'License: (OFL-1.1|Bitstream-Vera)' "$portable/COPYRIGHT" | sort -u | tr '\n' ' ' | sed 's/ $//')"
grep -q 'Russian and English' "$portable/README.txt" && pass "archive: README.txt names both languages" ||
  fail "archive: README.txt does not say \"Russian and English\""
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

# --- 3. the Debian package ------------------------------------------------------------------------------
# Its checks run as a user who is not root, with a user's PATH, from a copy of these scripts that user can
# read: tools found only on root's PATH, or files only root may read, fail here as they would for a player.
say "Debian package $(basename "$deb") (checked by an unprivileged user)"
deps_stamp="$(sed -n 's/^KORVALIS_DEPS_PREFIX:PATH=//p' "$build/CMakeCache.txt")/korvalis-deps.stamp"
cp -r "$KORVALIS_ROOT/scripts" "$tmp/scripts"
cp "$deps_stamp" "$tmp/deps.stamp" 2>/dev/null || : >"$tmp/deps.stamp"
mkdir -p "$tmp/deb-checks" "$tmp/user-home"
chmod -R a+rX "$tmp/scripts" "$tmp/deps.stamp"
chown 65534:65534 "$tmp/deb-checks" "$tmp/user-home" 2>/dev/null || chmod 777 "$tmp/deb-checks" "$tmp/user-home"
as_player env -i HOME="$tmp/user-home" TMPDIR="$tmp/deb-checks" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
  bash "$tmp/scripts/test-package.sh" --deb-checks "$deb" "$installed" "$tmp/deb-checks" "$tmp/deps.stamp" "$version" \
  >"$tmp/deb-checks.out" 2>&1
cat "$tmp/deb-checks.out"
while read -r line; do failures=$((failures + 1)); done < <(grep '^FAIL' "$tmp/deb-checks.out")
grep -q '^ok: lintian' "$tmp/deb-checks.out" || fail "deb: the unprivileged checks did not run to their end"

# The package as it stands (no install): raylib and GLFW are inside the program.
dpkg-deb -x "$deb" "$tmp/deb-files"
readelf -d "$tmp/deb-files/usr/games/korvalis" | grep -Eq 'NEEDED.*(raylib|glfw)' &&
  fail "deb: the program needs a shared raylib or GLFW" || pass "deb: raylib and GLFW are inside the program"

# --- 4. the .deb installed with apt into a clean Debian root ---------------------------------------------
# A minimal Debian of this machine's release (mmdebstrap --variant=minbase from the configured mirror,
# cached under the deps cache and made again when a week old) gets the package with apt and only its
# Depends; the game starts there as an unprivileged user on the X server of the test, shows its menu and
# ends with 0 when closed; purging the package leaves none of its files.
clean_root_tarball() {
  local dir="$KORVALIS_CACHE/clean-root" suite mirror tarball
  suite="$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null)"
  suite="${suite:-bookworm}"
  tarball="$dir/$suite-minbase.tar"
  if [ -f "$tarball" ] && [ -z "$(find "$tarball" -mtime +6)" ]; then
    echo "$tarball"
    return 0
  fi
  mirror="$(debian_mirror)" || { echo "no Debian mirror in /etc/apt/sources.list*"; return 1; }
  mkdir -p "$dir"
  say "Making a clean $suite root with mmdebstrap from $mirror (cached for a week in $dir)" >&2
  if ! timeout 900 mmdebstrap --variant=minbase --quiet "$suite" "$dir/new-$suite-minbase.tar" "$mirror" \
    >"$dir/mmdebstrap.log" 2>&1; then
    rm -f "$dir/new-$suite-minbase.tar"
    echo "mmdebstrap could not reach the Debian mirror $mirror (log: $dir/mmdebstrap.log)"
    return 1
  fi
  mv "$dir/new-$suite-minbase.tar" "$tarball"
  echo "$tarball"
}

clean="$tmp/clean-root"
archives="$KORVALIS_CACHE/clean-root/archives"
# in_root_as USER:GROUP COMMAND...: runs a command inside the clean root, with /proc, /dev, the X server's
# sockets and the cached downloads mounted in a mount namespace of its own that ends with the command.
in_root_as() {
  unshare --mount --fork /bin/sh -c '
    root=$1 archives=$2 user=$3
    shift 3
    mount --make-rprivate / &&
      mount -t proc proc "$root/proc" &&
      mount --bind /dev "$root/dev" &&
      mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" &&
      mount --bind "$archives" "$root/var/cache/apt/archives" || exit 125
    exec chroot --userspec="$user" "$root" "$@"' sh "$clean" "$archives" "$@"
}
in_root() { in_root_as 0:0 "$@"; }

say "Debian package in a clean root"
clean_started=$SECONDS
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the clean-root install needs root (chroot and mounts); run the test command as root"
elif ! command -v mmdebstrap >/dev/null 2>&1; then
  fail "clean root: mmdebstrap is missing (scripts/setup-package.sh installs it)"
elif ! base="$(clean_root_tarball)"; then
  echo "SKIP: the clean-root install: $base"
else
  mkdir -p "$clean" "$archives/partial"
  tar -xf "$base" -C "$clean" || fail "clean root: $base does not unpack"
  cp /etc/resolv.conf "$clean/etc/resolv.conf" 2>/dev/null || true
  cp "$deb" "$clean/tmp/korvalis.deb"
  if ! in_root env DEBIAN_FRONTEND=noninteractive apt-get -q update >"$tmp/clean-apt.log" 2>&1; then
    echo "SKIP: the clean-root install: apt in the clean root cannot reach the mirror (log below)"
    tail -n 5 "$tmp/clean-apt.log"
  elif ! in_root env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends \
    -o Dpkg::Use-Pty=0 /tmp/korvalis.deb >>"$tmp/clean-apt.log" 2>&1; then
    tail -n 20 "$tmp/clean-apt.log"
    fail "clean root: apt could not install the package with its Depends"
  else
    pass "clean root: apt installed the package and its Depends (no Recommends)"
    in_root dpkg-query -L korvalis >"$tmp/clean-files" 2>&1 || fail "clean root: dpkg-query -L korvalis"
    mkdir -p "$clean/tmp/player"
    chown 65534:65534 "$clean/tmp/player"
    # The game as the unprivileged user "nobody" inside the root, on the test's X server.
    # The same namespace helper as above, then the game, as the unprivileged user "nobody".
    {
      echo '#!/bin/bash'
      declare -f in_root_as
      echo "clean='$clean' archives='$archives'"
      echo 'cp "$XAUTHORITY" "$clean/tmp/xauthority" && chmod 644 "$clean/tmp/xauthority"'
      echo 'in_root_as 65534:65534 /usr/bin/env -i HOME=/tmp/player PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \'
      echo '  XAUTHORITY=/tmp/xauthority LIBGL_ALWAYS_SOFTWARE=1 /usr/games/korvalis'
    } >"$tmp/clean-game.sh"
    chmod 755 "$tmp/clean-game.sh"
    check_window clean-root "$tmp/clean-game.sh" "$clean/usr/share/korvalis/assets/room.png" "$elsewhere"
    expect "clean root: the save folder of the player" "65534 directory" \
      "$(stat -c '%u %F' "$clean/tmp/player/.local/share/Korvalis" 2>&1)"
    in_root env DEBIAN_FRONTEND=noninteractive apt-get -q purge -y korvalis >>"$tmp/clean-apt.log" 2>&1 ||
      fail "clean root: apt-get purge korvalis"
    expect "clean root: purged" "" "$(in_root dpkg-query -W -f='${db:Status-Abbrev}' korvalis 2>/dev/null | tr -d ' ')"
    left=""
    while read -r path; do
      [ -d "$clean$path" ] || [ ! -e "$clean$path" ] || left+="$path "
    done <"$tmp/clean-files"
    expect "clean root: purging left none of the package's files" "" "$left"
    expect "clean root: nothing named korvalis is left outside /tmp" "" \
      "$(cd "$clean" && find . -xdev -iname '*korvalis*' ! -path './tmp/*' | head -n 5 | tr '\n' ' ')"
  fi
  rm -rf "$clean"
fi
say "The clean-root install took $((SECONDS - clean_started)) s"

# --- 5. reproducible packages ------------------------------------------------------------------------------
# The same build packed again, later, from files installed anew: byte for byte the same .deb and archive.
say "Reproducibility"
sleep 1  # a second later, so that any time taken from the clock would differ
KORVALIS_PACKAGE_BUILD="$build" bash "$KORVALIS_ROOT/scripts/package.sh" "$tmp/out-again" >"$tmp/package-again.log" 2>&1 ||
  { cat "$tmp/package-again.log"; fail "scripts/package.sh (the second time)"; }
for file in "$deb" "$tarball"; do
  first="$(sha256sum <"$file" | cut -d' ' -f1)"
  again="$(sha256sum <"$tmp/out-again/$(basename "$file")" 2>/dev/null | cut -d' ' -f1)"
  echo "    $first  $(basename "$file")"
  echo "    $again  $(basename "$file") (again)"
  expect "reproducible: $(basename "$file")" "$first" "$again"
done

# --- 6. native Wayland -------------------------------------------------------------------------------------
# The installed game under Weston's headless compositor, with no X display at all: it must open its window
# through Wayland, show the menu over the room (Weston's screenshooter takes the screen, the probe checks
# it) and end with 0 when the compositor asks the window to close (weston_seat.so, on SIGUSR1).
say "Wayland (Weston, headless)"
wayland_started=$SECONDS
seat_module="$build/tests/weston_seat.so"
if ! command -v weston >/dev/null 2>&1 || ! command -v weston-screenshooter >/dev/null 2>&1; then
  fail "wayland: weston is missing (scripts/setup-package.sh installs it)"
elif [ ! -f "$seat_module" ]; then
  fail "wayland: $seat_module is missing (configure $build with Weston's development files, libweston-10-dev)"
else
  runtime="$tmp/wayland-runtime"
  mkdir -m 700 "$runtime"
  wayland=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=korvalis-test)
  "${wayland[@]}" weston --backend=headless-backend.so --use-pixman --shell=kiosk-shell.so --no-config \
    --width=1280 --height=720 --socket=korvalis-test --idle-time=0 --debug --modules="$seat_module" \
    --log="$tmp/weston.log" >/dev/null 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$runtime/korvalis-test" ] && break; sleep 0.1; done
  home="$tmp/home-wayland"
  mkdir -p "$home" "$tmp/wayland-shots"
  # WAYLAND_DEBUG=client writes the client's requests to stderr, the window's app_id among them.
  (cd "$elsewhere" && exec "${wayland[@]}" HOME="$home" XDG_DATA_HOME="$home/data" LIBGL_ALWAYS_SOFTWARE=1 \
    WAYLAND_DEBUG=client timeout 120 "$installed" >"$tmp/wayland-game.out" 2>&1) &
  game_pid=$!
  shown=""
  for _ in $(seq 60); do
    rm -f "$tmp/wayland-shots"/*.png
    (cd "$tmp/wayland-shots" && "${wayland[@]}" timeout 10 weston-screenshooter >/dev/null 2>&1)
    shot="$(ls "$tmp/wayland-shots"/*.png 2>/dev/null | head -n 1)"
    if [ -n "$shot" ] && "$probe" --picture "$prefix/share/korvalis/assets/room.png" "$shot" >"$tmp/wayland-probe.out" 2>&1; then
      shown=1
      cp "$shot" "$shots/menu-wayland.png"
      break
    fi
    sleep 0.5
  done
  [ -n "$shown" ] && pass "wayland: the menu over the room (screenshot $shots/menu-wayland.png)" ||
    { cat "$tmp/wayland-probe.out"; fail "wayland: the menu was not seen within 30 s"; }
  kill -USR1 "$weston_pid" 2>/dev/null
  wait "$game_pid"
  expect "wayland: closing the window ends the game with 0" 0 "$?"
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
  # The rest of the output without the protocol lines ("[ time] request(...)").
  grep -v '^\[' "$tmp/wayland-game.out" >"$tmp/wayland-game.err"
  if grep -qi 'x11\|failed to detect' "$tmp/wayland-game.err"; then
    cat "$tmp/wayland-game.err"
    fail "wayland: the game looked for X11"
  fi
  # Docks find the menu entry (name, icon) by the window's app_id.
  expect "wayland: the window's app_id is the menu entry's name" 'set_app_id("korvalis")' \
    "$(grep -o 'set_app_id("[^"]*")' "$tmp/wayland-game.out" | sort -u | tr '\n' ' ' | sed 's/ $//')"
  # Where the compositor alone decides (the window's place, its icon) GLFW's refusals are no warnings.
  expect "wayland: no warning lines" "" "$(grep '^WARNING' "$tmp/wayland-game.err" | head -n 3)"
fi
say "The Wayland run took $((SECONDS - wayland_started)) s"

if [ "$failures" -ne 0 ]; then
  die "$failures package checks failed (see FAIL above)."
fi
say "Package checks passed; the menus seen are in $shots"
