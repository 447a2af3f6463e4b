#!/usr/bin/env bash
# Builds the game's Debian source package (debian/) the way Debian's build daemons would and checks it:
# in a clean build root of the Debian release that packages raylib (KORVALIS_SOURCE_SUITE, default
# testing), made by mmdebstrap from this machine's Debian mirror and thrown away afterwards, the
# Build-Depends come from that release alone (its raylib and GLFW, shared, no copies of ours), an
# unprivileged user runs dpkg-buildpackage, and lintian checks the source and the binary package:
# no errors and no warnings (an override needs a reason written beside it in debian/).
#
#   scripts/test-source-package.sh [OUT_FOLDER]      (default out/source-package)
#
# Needs root (or sudo) for mmdebstrap. It takes several minutes, so it is not part of scripts/test.sh.
# The source package made from the last commit (the .dsc, the upstream tarball from git archive and the
# Debian tarball), the built .deb, the build log and lintian's report are left in OUT_FOLDER.
set -uo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"

out="${1:-$KORVALIS_ROOT/out/source-package}"
suite="${KORVALIS_SOURCE_SUITE:-testing}"
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || die "This test needs root (mmdebstrap)."
  exec sudo --preserve-env=TMPDIR,XDG_CACHE_HOME,KORVALIS_DEBIAN_MIRROR,KORVALIS_SOURCE_SUITE bash "$0" "$out"
fi
for tool in mmdebstrap git xz dpkg-parsechangelog; do
  command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (Debian: mmdebstrap, git, xz-utils, dpkg-dev)."
done
mirror="$(debian_mirror)" || die "No Debian mirror in /etc/apt/sources.list*."

version="$(dpkg-parsechangelog -l "$KORVALIS_ROOT/debian/changelog" -S Version)"
upstream="${version%-*}"
work="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-source-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/build" "$out"
out="$(cd "$out" && pwd)"

# The upstream tarball is the last commit without debian/, the Debian part is debian/ of the same commit.
say "Source package korvalis $version from $(git -C "$KORVALIS_ROOT" log -1 --format='%h %s')"
git -C "$KORVALIS_ROOT" archive --format=tar --prefix="korvalis-$upstream/" HEAD -- . ':(exclude)debian' |
  xz -9 >"$work/build/korvalis_$upstream.orig.tar.xz" || die "git archive failed."
tar -xJf "$work/build/korvalis_$upstream.orig.tar.xz" -C "$work/build"
git -C "$KORVALIS_ROOT" archive --format=tar HEAD debian | tar -xf - -C "$work/build/korvalis-$upstream" ||
  die "debian/ is not in the last commit."

# mmdebstrap runs the steps inside the root with /proc, /sys and /dev mounted, copies the results out,
# and keeps nothing (--format=null). A step's failure is written down rather than stopping the rest.
steps=(
  --customize-hook="copy-in '$work/build' /"
  --customize-hook='chroot "$1" sh -c "useradd --create-home builder && chown -R builder /build"'
  --customize-hook='chroot "$1" sh -c "cd /build/korvalis-'"$upstream"' &&
    DEBIAN_FRONTEND=noninteractive apt-get -q -y build-dep . >/build/build-dep.log 2>&1; echo \$? >/build/build-dep.status"'
  --customize-hook='chroot "$1" sh -c "[ \"\$(cat /build/build-dep.status)\" = 0 ] || exit 0
    runuser -u builder -- sh -c \"cd /build/korvalis-'"$upstream"' && dpkg-buildpackage -us -uc\" >/build/build.log 2>&1
    echo \$? >/build/build.status"'
  --customize-hook='chroot "$1" sh -c "[ -f /build/build.status ] && [ \"\$(cat /build/build.status)\" = 0 ] || exit 0
    runuser -u builder -- sh -c \"cd /build && lintian --info --display-info --pedantic --fail-on error,warning korvalis_'"$version"'_*.changes\" >/build/lintian.txt 2>&1
    echo \$? >/build/lintian.status; lintian --version >>/build/lintian.txt"'
  --customize-hook="copy-out /build '$work/result'"
)
mkdir -p "$work/result"
root_log="$work/mmdebstrap.log"
make_root() { # extra mmdebstrap options...
  timeout 3600 mmdebstrap --variant=buildd --format=null --include=lintian,ca-certificates,fakeroot \
    "$@" "${steps[@]}" "$suite" /dev/null "$mirror" >"$root_log" 2>&1
}
say "Building it in a clean $suite root from $mirror (several minutes; log: $out/mmdebstrap.log)"
started=$SECONDS
make_root
status=$?
if [ "$status" -ne 0 ] && grep -qiE 'Release file .* is expired|is no longer valid' "$root_log"; then
  say "The mirror's $suite Release file is expired (apt says):"
  grep -iE 'is expired|no longer valid' "$root_log" | sort -u | sed 's/^/    /' | head -n 4
  say "Building again with apt's date check off in that root: signatures and checksums are still verified," \
    "but an outdated index could pass (the newest fixes of $suite may be missing)"
  rm -rf "$work/result" && mkdir -p "$work/result"
  make_root --aptopt='Acquire::Check-Valid-Until "false"'
  status=$?
fi
cp "$root_log" "$out/mmdebstrap.log"
if [ "$status" -ne 0 ]; then
  grep -E '^(E|W):' "$root_log" | head -n 10
  tail -n 20 "$root_log"
  die "mmdebstrap could not make the $suite build root (log: $out/mmdebstrap.log)."
fi
result="$work/result/build"
[ -d "$result" ] || result="$work/result"
rm -rf "${out:?}"/korvalis*
cp -r "$result"/. "$out/"
say "The root and the build took $((SECONDS - started)) s"

failures=0
if [ "$(cat "$out/build-dep.status" 2>/dev/null)" != 0 ]; then
  tail -n 30 "$out/build-dep.log"
  printf 'FAIL: the Build-Depends could not be installed from %s (log: %s)\n' "$suite" "$out/build-dep.log"
  failures=$((failures + 1))
elif [ "$(cat "$out/build.status" 2>/dev/null)" != 0 ]; then
  tail -n 40 "$out/build.log"
  printf 'FAIL: dpkg-buildpackage failed (log: %s)\n' "$out/build.log"
  failures=$((failures + 1))
else
  printf 'ok: dpkg-buildpackage built %s\n' "$(cd "$out" && ls korvalis_"$version"_*.deb korvalis_"$version".dsc | tr '\n' ' ')"
  # What it was built against: the distribution's raylib and GLFW, shared.
  grep -E '^(Setting up|Unpacking) (libraylib|libglfw3)' "$out/build-dep.log" | sed 's/^/    /' | sort -u
  deb="$(ls "$out"/korvalis_"$version"_*.deb | head -n 1)"
  mkdir -p "$work/deb" && dpkg-deb -x "$deb" "$work/deb"
  needed="$(readelf -d "$work/deb/usr/games/korvalis" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')"
  echo "    the program needs: $needed"
  if grep -q 'libraylib' <<<"$needed"; then printf "ok: linked against the distribution's shared raylib\n"; else
    printf 'FAIL: the program does not link the shared libraylib\n'
    failures=$((failures + 1))
  fi
  dpkg-deb -I "$deb" | sed -n '/^ Depends:/p; /^ Recommends:/p'
  echo "lintian (pedantic and informational tags shown; errors and warnings fail):"
  sed -n '/^[EWIPXO]: /p' "$out/lintian.txt" | sed 's/^/    /'
  if [ "$(cat "$out/lintian.status" 2>/dev/null)" = 0 ]; then
    printf 'ok: lintian: no errors, no warnings (%s)\n' "$(tail -n 1 "$out/lintian.txt")"
  else
    printf 'FAIL: lintian reports errors or warnings (report: %s)\n' "$out/lintian.txt"
    failures=$((failures + 1))
  fi
fi
[ "$failures" -eq 0 ] || die "$failures checks of the source package failed (see FAIL above)."
say "The source package builds in a clean $suite root and lintian is content; files in $out"
