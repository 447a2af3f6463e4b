#!/usr/bin/env bash
# Builds the game's two Linux packages into out/ (or the folder given as the first argument):
#   korvalis_<version>_amd64.deb               the Debian package: the program in /usr/games, the rest in
#                                              /usr/share; install with apt install ./korvalis_*.deb
#   korvalis-<version>-linux-x86_64.tar.gz     a portable copy that runs from wherever it is unpacked
# The build is a Release build in build-package/; KORVALIS_PACKAGE_BUILD=<folder> packs an existing build
# folder instead, as configured (the test command packs build/ this way).
#
# Both packages are reproducible: the same build gives byte-identical files whenever it is packed. Every
# member's time is SOURCE_DATE_EPOCH (default: the time of the last commit), owners are root, the members
# are in name order and their modes do not depend on the umask.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

out="$(mkdir -p "${1:-$KORVALIS_ROOT/out}" && cd "${1:-$KORVALIS_ROOT/out}" && pwd)"
bash "$KORVALIS_ROOT/scripts/setup-deps.sh"
if [ -n "${KORVALIS_PACKAGE_BUILD:-}" ]; then
  build="$KORVALIS_PACKAGE_BUILD"
  build_game "$build"
else
  build="$KORVALIS_ROOT/build-package"
  # Debian's own compiler and linker flags for packages, with every hardening feature.
  flags=()
  if command -v dpkg-buildflags >/dev/null 2>&1; then
    # dpkg-buildflags' own -ffile-prefix-map=<folder>=. would split at a space in the folder's path;
    # the build adds the same map itself as one quoted argument (KORVALIS_PREFIX_MAP).
    export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath"
    flags=(-DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
  fi
  # The distribution's flags, not the developer's warnings-as-errors: a newer compiler's new warning must
  # not stop a package build.
  build_game "$build" -DCMAKE_BUILD_TYPE=Release -DKORVALIS_TESTS=OFF -DKORVALIS_BENCHMARKS=OFF \
    -DKORVALIS_WERROR=OFF -DKORVALIS_PREFIX_MAP=ON "${flags[@]}"
fi

version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[ -n "$version" ] || die "No package version in $build/CPackConfig.cmake."
work="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
umask 022
# Without git (a copy of the sources, or git not installed) the release's own date stands in, at noon UTC:
# a time of 0 would date every file 1970, which Debian refuses as ancient.
release_epoch() {
  local day
  day="$(sed -n 's/^set(KORVALIS_RELEASE_DATE \([0-9-]*\))$/\1/p' "$KORVALIS_ROOT/cmake/Release.cmake")"
  date -u -d "$day 12:00:00" +%s 2>/dev/null || echo 0
}
stamp="${SOURCE_DATE_EPOCH:-$(git -C "$KORVALIS_ROOT" log -1 --format=%ct 2>/dev/null || release_epoch)}"
export SOURCE_DATE_EPOCH="$stamp"
# Every file and folder under $1 gets the one time of the packages.
set_times() { find "$1" -exec touch -h -d "@$stamp" {} +; }

say "Making the Debian package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; die "CPack could not make the Debian package (see above)."; }
deb="$(ls "$work/cpack/"*.deb)"
# CPack gives the members the times of its own staging; dpkg-deb builds the package again from the same
# tree with the times set, the files sorted, root as owner and SOURCE_DATE_EPOCH as the archive's time.
dpkg-deb -R "$deb" "$work/deb-tree"
# Built-Using names the source packages whose code is inside the program: raylib and GLFW, linked
# statically when they come from the set-up's prefix (its stamp says which versions).
stamp_file="$(sed -n 's/^KORVALIS_DEPS_PREFIX:PATH=//p' "$build/CMakeCache.txt")/korvalis-deps.stamp"
if grep -q "^raylib_DIR:PATH=$(sed -n 's/^KORVALIS_DEPS_PREFIX:PATH=//p' "$build/CMakeCache.txt")" "$build/CMakeCache.txt" &&
  [ -f "$stamp_file" ]; then
  built_using=""
  for source in raylib glfw3; do
    # raylib_6.0+ds-2 -> raylib (= 6.0+ds-2)
    entry="$(sed -n "s/^$source=${source}_\(.*\)$/$source (= \1)/p" "$stamp_file")"
    [ -n "$entry" ] || die "$stamp_file does not name the $source source package."
    built_using="${built_using:+$built_using, }$entry"
  done
  sed -i "/^Depends:/a Built-Using: $built_using" "$work/deb-tree/DEBIAN/control"
fi
# The .deb ships no copies of Debian's fonts: each copied face becomes a relative link to the same file
# of its font package (which the package depends on or recommends), and the copied licences go (the
# font packages carry them). A build configured with KORVALIS_SYSTEM_FONTS already installed links.
fonts="$work/deb-tree/usr/share/korvalis/fonts"
if [ -d "$fonts" ]; then
  for face in "$fonts"/*.ttf; do
    [ -f "$face" ] && [ ! -L "$face" ] || continue
    system="$(find /usr/share/fonts/truetype -name "$(basename "$face")" -type f | head -n 1)"
    [ -n "$system" ] && cmp -s "$face" "$system" || die "No font package file is the same as $(basename "$face")."
    ln -sf "$(realpath -m --relative-to=/usr/share/korvalis/fonts "$system")" "$face"
  done
  rm -f "$fonts"/LICENSE-*.txt
  # The md5sums of dpkg-deb -R list the copies that are gone.
  (cd "$work/deb-tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$work/deb-tree/DEBIAN/md5sums"
  # Installed-Size counted as dpkg-gencontrol does: KiB per file rounded up, one for any other entry.
  size="$(find "$work/deb-tree" -path "$work/deb-tree/DEBIAN" -prune -o ! -path "$work/deb-tree" \
    \( -type f -printf '%s\n' -o -printf '1024\n' \) | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')"
  sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$work/deb-tree/DEBIAN/control"
fi
set_times "$work/deb-tree"
dpkg-deb --root-owner-group -Zxz -z9 --build "$work/deb-tree" "$out/$(basename "$deb")" >/dev/null ||
  die "dpkg-deb could not build the Debian package again from $work/deb-tree."
say "$out/$(basename "$deb")"

say "Making the portable archive"
name="korvalis-$version-linux-$(uname -m)"
cmake --install "$build" --prefix "$work/stage" --strip >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; die "cmake --install failed (see above)."; }
bindir="$(sed -n 's/^KORVALIS_INSTALL_BINDIR:STRING=//p' "$build/CMakeCache.txt")"
copy="$work/$name"
mkdir -p "$copy"
cp "$work/stage/$bindir/korvalis" "$copy/"
cp -r "$work/stage/share/korvalis/assets" "$copy/assets"
# Copies of the fonts with their licences (the installed ones may be links to the font packages).
cp -rL "$build/fonts" "$copy/fonts"
cp -r "$work/stage/share/icons" "$copy/icons"
# The menu entry of the archive names the program by name only; install-menu-entry.sh writes the user's
# own entry with this folder's path.
sed 's|@KORVALIS_EXEC@|korvalis|' "$KORVALIS_ROOT/packaging/linux/korvalis.desktop.in" >"$copy/korvalis.desktop"
cp "$KORVALIS_ROOT/packaging/linux/install-menu-entry.sh" "$copy/"
cp "$KORVALIS_ROOT/LICENSE" "$copy/LICENSE"
cp "$KORVALIS_ROOT/packaging/linux/copyright" "$copy/COPYRIGHT"
cat >"$copy/README.txt" <<TEXT
Korvalis $version

A single-player game in Russian and English: one December of a first-year student on a C++ course.

Start the game with ./korvalis from this folder, or anywhere else through its full path. It runs on X11
or Wayland and needs OpenGL and fontconfig; it draws with the system's Noto or DejaVu fonts and with its
own copies in fonts/ where the system has none (COPYRIGHT gives their licences). ./install-menu-entry.sh puts the game into your
desktop menu and ./install-menu-entry.sh --remove takes it out again. ./korvalis --help lists the
diagnostic modes; their reports land in this folder when it is writable, else in the current folder.
Saves live in \${XDG_DATA_HOME:-~/.local/share}/Korvalis.
TEXT
chmod -R u+rwX,go+rX,go-w "$copy"
set_times "$copy"
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" -C "$work" -cf - "$name" |
  gzip -9 -n >"$out/$name.tar.gz"
say "$out/$name.tar.gz"
