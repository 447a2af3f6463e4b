# Shared by the set-up, play and test scripts: messages, running as root, paths.
# Sourced, never run on its own.

KORVALIS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KORVALIS_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/korvalis-deps"
KORVALIS_PREFIX="$KORVALIS_CACHE/prefix"
# KORVALIS_JOBS may be set to share the machine with other builds.
KORVALIS_JOBS="${KORVALIS_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { printf '==> %s\n' "$*"; }
warn() { printf 'warning: %s\n' "$*" >&2; }
die() {
  printf '\nerror: %s\n' "$1" >&2
  shift
  for line in "$@"; do printf '       %s\n' "$line" >&2; done
  exit 1
}

# Runs a command as root: directly when we are root, through sudo when it exists.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    return 127
  fi
}

can_be_root() {
  [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1
}

# Configures and builds the game into the given folder with the given extra CMake arguments.
build_game() {
  local dir="$1"
  shift
  say "Configuring $dir"
  cmake -S "$KORVALIS_ROOT" -B "$dir" -DKORVALIS_DEPS_PREFIX="$KORVALIS_PREFIX" "$@" ||
    die "CMake could not configure $dir (see the messages above)."
  say "Building $dir with $KORVALIS_JOBS jobs"
  cmake --build "$dir" --parallel "$KORVALIS_JOBS" ||
    die "The build in $dir failed (see the compiler messages above)."
}

# --- Debian packages ----------------------------------------------------------------------------------
# Every set-up installs through apt_install. Another apt may hold the lock (an unattended upgrade, a
# second set-up): then we wait for it, up to KORVALIS_APT_WAIT seconds (default 900), and say so.
KORVALIS_APT_WAIT="${KORVALIS_APT_WAIT:-900}"
KORVALIS_APT_UPDATED=""

missing_debian_packages() { # package...: prints those not installed, space-separated
  local p missing=()
  for p in "$@"; do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)" == ii* ]] || missing+=("$p")
  done
  echo "${missing[*]}"
}

# Runs apt-get as root; while it fails only because another apt holds a lock, tries again until the wait
# is over. apt's own DPkg::Lock::Timeout covers the dpkg lock; the lists lock of an update is retried here.
# apt's lock messages (repeated every few seconds) go only to the log; the player sees one line.
APT_LOCK_LINES='could not get lock|unable to (acquire|lock)|is another process using it|waiting for cache lock|held by process'
apt_get_waiting() {
  local - deadline=$((SECONDS + KORVALIS_APT_WAIT)) log told
  set -o pipefail
  log="$(mktemp "${TMPDIR:-/tmp}/korvalis-apt.XXXXXX")"
  told="$log.told"
  while :; do
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 \
      -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 0))" "$@" 2>&1 | tee "$log" |
      awk -v lock="$APT_LOCK_LINES" -v told="$told" -v wait="$KORVALIS_APT_WAIT" '
        tolower($0) ~ lock {
          if ((getline seen < told) <= 0) {
            printf "==> Another apt is running; waiting for it (at most %s s in all)\n", wait
            print "" > told
            close(told)
          }
          close(told)
          fflush()
          next
        }
        { print; fflush() }'; then
      rm -f "$log" "$told"
      return 0
    fi
    if grep -qiE "$APT_LOCK_LINES" "$log" && [ "$SECONDS" -lt "$deadline" ]; then
      sleep 5
      continue
    fi
    rm -f "$log" "$told"
    return 1
  done
}

# apt_install WHAT PACKAGE...: installs the packages that are missing (WHAT names them in the messages).
apt_install() {
  local what="$1" missing
  shift
  command -v dpkg-query >/dev/null 2>&1 || die "Installing $what needs a Debian system (apt, dpkg)." \
    "Install these yourself: $*"
  missing="$(missing_debian_packages "$@")"
  if [ -z "$missing" ]; then
    say "Debian packages for $what: all present"
    return 0
  fi
  can_be_root || die "These Debian packages are missing and this user can neither install them nor use sudo:" \
    "$missing" "Install them as root (apt-get install $missing), then run this script again."
  say "Installing Debian packages for $what: $missing (waits up to $KORVALIS_APT_WAIT s for another apt)"
  if [ -z "$KORVALIS_APT_UPDATED" ]; then
    apt_get_waiting update || die "apt-get update failed; check the network and /etc/apt/sources.list*."
    KORVALIS_APT_UPDATED=1
  fi
  # shellcheck disable=SC2086
  apt_get_waiting install -y --no-install-recommends $missing || die "apt-get could not install: $missing"
}
