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
