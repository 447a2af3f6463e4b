#!/usr/bin/env bash
# Plays the README's "Build and play" on a machine that has never seen the game: a pristine Debian of this
# machine's release, made by mmdebstrap from this machine's own Debian mirror, with nothing but a user who
# may use sudo and a clone of this repository in that user's home. There, as that user:
#
#   1. ./scripts/play.sh     must install what is missing, build raylib and GLFW, build the game and start
#                            it: its window, on a private Xvfb of this test, must show the main menu over the
#                            room (menu_probe checks the pixels and closes the window, the game ends with 0);
#   2. ./scripts/test.sh     must install the test tools and pass every test.
#
#   scripts/test-fresh-machine.sh [--play-only] [BUILD_FOLDER]
#
# BUILD_FOLDER (default build/) gives the menu probe, tests/menu_probe, built here if missing. Needs root
# (or sudo) for mmdebstrap and the mounts. It takes minutes (play) to most of an hour (the whole test
# command), so it is not part of scripts/test.sh. The log of every step and the screenshot of the menu are
# kept in ${TMPDIR:-/tmp}/korvalis-fresh-machine.<stamp>/ (printed at the end); the root itself is deleted.
# KORVALIS_JOBS (default 6) is passed into the root, as the number of parallel jobs of its builds.
set -uo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# shellcheck source=debian-sources.sh
source "$KORVALIS_ROOT/scripts/debian-sources.sh"

play_only=""
if [ "${1:-}" = "--play-only" ]; then
  play_only=1
  shift
fi
build="$(cd "${1:-$KORVALIS_ROOT/build}" 2>/dev/null && pwd)" || die "No build folder ${1:-$KORVALIS_ROOT/build}."
probe="$build/tests/menu_probe"
jobs="${KORVALIS_JOBS_FRESH:-6}"

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || die "This test needs root (mmdebstrap, chroot and mounts)."
  exec sudo --preserve-env=TMPDIR,XDG_CACHE_HOME,KORVALIS_DEBIAN_MIRROR,KORVALIS_JOBS_FRESH bash "$0" \
    ${play_only:+--play-only} "$build"
fi
for tool in mmdebstrap Xvfb unshare pivot_root git; do
  command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (scripts/setup-package.sh and setup-deps.sh --tests install the tools)."
done
if [ ! -x "$probe" ]; then
  say "Building the menu probe in $build"
  cmake --build "$build" --target menu_probe >/dev/null || die "tests/menu_probe could not be built in $build."
fi

logs="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-fresh-machine.XXXXXX")"
chmod 755 "$logs"
root="$logs/root"
display=""
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null
  # Whatever the root still mounts went with the namespace of each step; the tree itself goes now.
  [ ! -d "$root" ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT
started=$SECONDS
elapsed() { echo "$((SECONDS - started)) s"; }

# --- the pristine root ------------------------------------------------------------------------------------
suite="$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null)"
suite="${suite:-bookworm}"
mirror="$(debian_mirror)" || die "No Debian mirror in /etc/apt/sources.list*."
say "A pristine Debian $suite from $mirror (log: $logs/mmdebstrap.log)"
# A Debian installation as its installer leaves it with a sudo user: the minimal base, sudo and the
# certificates apt of a fresh system has. Nothing of the game's needs is preinstalled.
mmdebstrap --variant=minbase --include=sudo,ca-certificates --quiet "$suite" "$root" "$mirror" \
  >"$logs/mmdebstrap.log" 2>&1 || { tail -n 20 "$logs/mmdebstrap.log"; die "mmdebstrap failed."; }
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# As an installed system has it: the host's own name resolves (sudo asks for it).
printf '127.0.1.1\t%s\n' "$(uname -n)" >>"$root/etc/hosts"
chroot "$root" useradd --create-home --shell /bin/bash --groups sudo player ||
  die "The user could not be made in the root."
echo 'player ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/player"
chmod 440 "$root/etc/sudoers.d/player"
# The repository as a player gets it: a clone of this commit (work not committed is not in it).
git clone --quiet --no-hardlinks "$KORVALIS_ROOT" "$root/home/player/korvalis" ||
  die "git clone of $KORVALIS_ROOT failed."
git -C "$root/home/player/korvalis" checkout --quiet "$(git -C "$KORVALIS_ROOT" rev-parse HEAD)"
chroot "$root" chown -R player:player /home/player/korvalis
say "Root ready after $(elapsed), with a clone of $(git -C "$KORVALIS_ROOT" log -1 --format='%h %s')"

# --- a private X server --------------------------------------------------------------------------------
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || die "No free X display number."
# Only local clients through the socket reach it (no TCP); the root sees the socket through a bind mount.
Xvfb "$display" -nolisten tcp -ac -screen 0 1920x1080x24 >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
[ -S "/tmp/.X11-unix/X${display#:}" ] || die "Xvfb did not start (log: $logs/xvfb.log)."

# in_fresh_root COMMAND...: runs a command as the user "player" in the root, with /proc, /dev, /sys and the
# X sockets mounted in a mount namespace that ends with it. The root is entered with pivot_root, not
# chroot, so that the programs inside (Chromium's sandbox) may make namespaces of their own as they would
# on a real machine.
in_fresh_root() {
  unshare --mount --fork /bin/bash -c '
    root=$1
    shift
    mount --make-rprivate / &&
      mount --bind "$root" "$root" &&
      mount -t proc proc "$root/proc" &&
      mount --rbind /dev "$root/dev" &&
      mount --rbind /sys "$root/sys" &&
      mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 125
    cd "$root" && mkdir -p .old-root && pivot_root . .old-root && umount -l /.old-root || exit 125
    exec chroot . /usr/bin/env -i HOME=/home/player USER=player LOGNAME=player SHELL=/bin/bash \
      PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="'"$display"'" KORVALIS_JOBS='"$jobs"' \
      /usr/sbin/runuser -u player -- "$@"' sh "$root" "$@"
}

failures=0

# --- 1. ./scripts/play.sh ---------------------------------------------------------------------------------
say "1. ./scripts/play.sh as the sudo user 'player' (log: $logs/play.log)"
play_started=$SECONDS
in_fresh_root /bin/bash -c 'cd ~/korvalis && ./scripts/play.sh' >"$logs/play.log" 2>&1 &
play_pid=$!
# The game starts once everything is installed and built; the probe then has 30 s to see its menu.
until grep -q '^==> Starting Korvalis' "$logs/play.log" 2>/dev/null; do
  if ! kill -0 "$play_pid" 2>/dev/null; then break; fi
  sleep 1
done
if grep -q '^==> Starting Korvalis' "$logs/play.log"; then
  built=$((SECONDS - play_started))
  if DISPLAY="$display" "$probe" "$root/home/player/korvalis/build/assets/room.png" "$logs/menu-play.png" \
    >"$logs/probe.log" 2>&1; then
    say "ok: the menu over the room after $((SECONDS - play_started)) s (set-up and build took $built s; screenshot $logs/menu-play.png)"
  else
    cat "$logs/probe.log"
    printf 'FAIL: the menu was not seen\n'
    failures=$((failures + 1))
  fi
else
  printf 'FAIL: ./scripts/play.sh ended before it started the game\n'
  failures=$((failures + 1))
fi
wait "$play_pid"
code=$?
grep -E '^(==>|warning:|error:|  +)' "$logs/play.log" | grep -v '^==> Building\b' | head -n 60
if [ "$code" -eq 0 ]; then say "ok: ./scripts/play.sh ended with 0"; else
  tail -n 30 "$logs/play.log"
  printf 'FAIL: ./scripts/play.sh ended with %s\n' "$code"
  failures=$((failures + 1))
fi

# --- 2. ./scripts/test.sh ---------------------------------------------------------------------------------
if [ -z "$play_only" ]; then
  say "2. ./scripts/test.sh as the sudo user 'player' (log: $logs/test.log)"
  test_started=$SECONDS
  in_fresh_root /bin/bash -c 'cd ~/korvalis && ./scripts/test.sh' >"$logs/test.log" 2>&1
  code=$?
  grep -E '^(==>|SKIP|FAIL|warning:|error:)|tests passed|tests failed' "$logs/test.log" | head -n 120
  if [ "$code" -eq 0 ]; then say "ok: ./scripts/test.sh ended with 0 after $((SECONDS - test_started)) s"; else
    tail -n 40 "$logs/test.log"
    printf 'FAIL: ./scripts/test.sh ended with %s after %s s\n' "$code" "$((SECONDS - test_started))"
    failures=$((failures + 1))
  fi
fi

say "The whole run took $(elapsed); logs in $logs"
[ "$failures" -eq 0 ] || die "$failures steps failed on the fresh machine (see FAIL above)."
say "The fresh machine played and passed."
