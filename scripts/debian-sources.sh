# Debian's source packages of raylib and GLFW, which every set-up that builds them (Linux, Windows, web)
# takes from the same place: $KORVALIS_CACHE/src/<package>-<version>/ with the .dsc and its tarballs.
# They are fetched by apt through a private configuration (own sources list, lists and cache folders)
# that reuses this machine's Debian mirror and checks every file against the Debian archive keyring.
# Sourced after common.sh, never run on its own.

ARCHIVE_KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
# Debian suites searched for the source packages, by their lasting names; the newest fitting version wins.
SOURCE_SUITES=(stable testing unstable)
# The versions the game is built against, as minimum and first version no longer wanted: raylib 5.5/6.x
# (the interface the game is written against), GLFW 3.4 (the fixes raylib relies on).
RAYLIB_MIN=5.5
RAYLIB_BELOW=7
GLFW_MIN=3.4
GLFW_BELOW=4

version_in_range() { # version minimum below
  dpkg --compare-versions "$1" ge "$2" && dpkg --compare-versions "$1" lt "$3~"
}

# The URI of this machine's main Debian archive, read from its apt configuration at run time.
debian_mirror() {
  if [ -n "${KORVALIS_DEBIAN_MIRROR:-}" ]; then
    echo "${KORVALIS_DEBIAN_MIRROR%/}"
    return
  fi
  local codename suites uri
  codename="$( (. /etc/os-release && echo "${VERSION_CODENAME:-}") 2>/dev/null || true)"
  suites="^(${codename:+$codename|}stable|testing|unstable|sid)$"
  local deb822=() oneline=()
  shopt -s nullglob
  deb822=(/etc/apt/sources.list.d/*.sources)
  oneline=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  shopt -u nullglob
  uri=""
  if [ ${#deb822[@]} -gt 0 ]; then
    uri="$(awk -v want="$suites" '
      function flush(   n, i, s, u) {
        if (uris != "" && enabled != "no" && types ~ /(^|[ \t])deb(-src)?([ \t]|$)/) {
          n = split(suites, s, /[ \t]+/)
          for (i = 1; i <= n; i++) if (s[i] ~ want) { split(uris, u, /[ \t]+/); print u[1]; found = 1; exit }
        }
        uris = types = suites = enabled = ""
      }
      FNR == 1 && NR > 1 { flush() }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:.*/, "", key)
        val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "uris") uris = val
        else if (key == "types") types = val
        else if (key == "suites") suites = val
        else if (key == "enabled") enabled = tolower(val)
      }
      END { if (!found) flush() }' "${deb822[@]}")"
  fi
  if [ -z "$uri" ]; then
    local f
    for f in "${oneline[@]}"; do
      [ -r "$f" ] || continue
      uri="$(sed -e 's/#.*//' "$f" | awk -v want="$suites" '
        { gsub(/\[[^]]*\]/, "") }
        ($1 == "deb" || $1 == "deb-src") && $3 ~ want { print $2; exit }')"
      [ -n "$uri" ] && break
    done
  fi
  [ -n "$uri" ] || return 1
  echo "${uri%/}"
}

APT_DIR="$KORVALIS_CACHE/apt"
# The private configuration reads none of the host's apt settings: APT_CONFIG is read first and points
# the parts folder and the main file away from /etc/apt, so a host's apt.conf.d (which may switch off
# signature or date checks, add proxies or pin suites) changes nothing here. Only the options below hold.
PRIVATE_APT_CONFIG="$APT_DIR/apt.conf"
PRIVATE_APT=(
  -o Dir::Etc::sourcelist="$APT_DIR/sources.list"
  -o Dir::Etc::sourceparts=-
  -o Dir::State::Lists="$APT_DIR/lists"
  -o Dir::Cache="$APT_DIR/cache"
  -o APT::Sandbox::User="$(id -un)"
)
private_apt_get() { APT_CONFIG="$PRIVATE_APT_CONFIG" apt-get "${PRIVATE_APT[@]}" "$@"; }
private_apt_cache() { APT_CONFIG="$PRIVATE_APT_CONFIG" apt-cache "${PRIVATE_APT[@]}" "$@"; }

write_private_apt_config() {
  rm -rf "$APT_DIR/apt.conf.d"
  mkdir -p "$APT_DIR/apt.conf.d" "$APT_DIR/preferences.d" "$APT_DIR/trusted.gpg.d"
  cat >"$PRIVATE_APT_CONFIG" <<CONF
// Written by the Korvalis set-up; the host's /etc/apt settings are not read.
Dir::Etc::main "/dev/null";
Dir::Etc::parts "$APT_DIR/apt.conf.d";
Dir::Etc::preferences "/dev/null";
Dir::Etc::preferencesparts "$APT_DIR/preferences.d";
Dir::Etc::trusted "/dev/null";
Dir::Etc::trustedparts "$APT_DIR/trusted.gpg.d";
Acquire::Languages "none";
Acquire::Check-Valid-Until "true";
Acquire::Check-Date "true";
CONF
}

# The lines of apt's own errors and warnings in a log, indented for a message.
apt_problems() { grep -E '^(E|W|Err):' "$1" | sed 's/^/    /' | head -n 12; }

# A Release file past its Valid-Until date ("expired") is what a mirror serves for testing and unstable
# when it stopped following them, or what this machine sees when its clock runs ahead. Then the lists are
# fetched once more with only the date check off: every file is still checked against the archive
# keyring's signature and every .dsc and tarball against the signed checksums. What is given up is only
# the guarantee that the index is current: an old but genuine index could be served (a known-fixed bug
# could come back), never a forged package.
private_apt_update() {
  local mirror="$1" suite log="$LOG_DIR/apt-update.log" status=0
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  write_private_apt_config
  : >"$APT_DIR/sources.list"
  for suite in "${SOURCE_SUITES[@]}"; do
    echo "deb-src [signed-by=$ARCHIVE_KEYRING] $mirror $suite main" >>"$APT_DIR/sources.list"
  done
  private_apt_get update >"$log" 2>&1 || status=$?
  if grep -qiE 'Release file .* is expired|is no longer valid' "$log"; then
    say "The mirror's Release files are expired (apt says):" >&2
    grep -iE 'is expired|no longer valid' "$log" | sed 's/^/    /' | head -n 6 >&2
    say "Fetching those lists again with the date check off: the signatures and every checksum are still" \
      "verified, so no altered file passes, but an outdated index could (the newest fixes may be missing)" >&2
    echo 'Acquire::Check-Valid-Until "false";' >"$APT_DIR/apt.conf.d/50expired-release"
    status=0
    private_apt_get update >"$log" 2>&1 || status=$?
  fi
  # A suite apt refuses (a signature it cannot check) leaves the others usable; say what apt said.
  if [ "$status" -ne 0 ] || grep -qE '^(E|W|Err):' "$log"; then
    warn "apt-get update of the private lists reported (log: $log):"
    apt_problems "$log" >&2
  fi
  return 0
}

# Versions of a source package that the private lists know, newest first, within the wanted range.
source_versions() { # package minimum below
  local v sorted=() i j t
  while read -r v; do
    version_in_range "$v" "$2" "$3" && sorted+=("$v")
  done < <(private_apt_cache showsrc "$1" 2>/dev/null |
    awk -v p="$1" '/^Package: /{pk=$2} /^Version: /{if (pk == p) print $2}' | sort -u)
  for ((i = 0; i < ${#sorted[@]}; i++)); do
    for ((j = i + 1; j < ${#sorted[@]}; j++)); do
      if dpkg --compare-versions "${sorted[j]}" gt "${sorted[i]}"; then
        t="${sorted[i]}"; sorted[i]="${sorted[j]}"; sorted[j]="$t"
      fi
    done
  done
  [ ${#sorted[@]} -gt 0 ] && printf '%s\n' "${sorted[@]}"
}


# Downloads the newest version within the range that the mirror actually serves (apt verifies every file
# against the signed indexes). Prints the .dsc file.
fetch_source() { # package minimum below
  local pkg="$1" ver dest
  while read -r ver; do
    [ -n "$ver" ] || continue
    dest="$KORVALIS_CACHE/src/$pkg-$ver"
    rm -rf "$dest" && mkdir -p "$dest"
    if (cd "$dest" && private_apt_get source --download-only "$pkg=$ver") \
      >>"$LOG_DIR/apt-source-$pkg.log" 2>&1 && ls "$dest"/*.dsc >/dev/null 2>&1; then
      ls "$dest"/*.dsc
      return 0
    fi
    warn "$pkg $ver is listed but could not be fetched from the mirror; trying an older version"
    rm -rf "$dest"
  done < <(source_versions "$pkg" "$2" "$3")
  return 1
}

# The newest downloaded .dsc of a package within the range, if any.
cached_source() { # package minimum below
  local dsc ver best="" best_ver=""
  for dsc in "$KORVALIS_CACHE/src/$1"-*/"$1"_*.dsc; do
    [ -f "$dsc" ] || continue
    ver="$(sed -n 's/^Version: //p' "$dsc" | head -n 1)"
    version_in_range "$ver" "$2" "$3" || continue
    if [ -z "$best" ] || dpkg --compare-versions "$ver" gt "$best_ver"; then best="$dsc" best_ver="$ver"; fi
  done
  [ -n "$best" ] && echo "$best"
}

cannot_fetch_source() { # package minimum reason
  local lines=()
  # apt's own words first: they say what is wrong (network, signature, a missing package).
  if [ -n "${LOG_DIR:-}" ] && [ -f "$LOG_DIR/apt-update.log" ]; then
    mapfile -t lines < <(cat "$LOG_DIR/apt-update.log" "$LOG_DIR/apt-source-$1.log" 2>/dev/null |
      grep -E '^(E|W|Err):' | sort -u | head -n 8)
  fi
  [ ${#lines[@]} -eq 0 ] || lines=("apt said:" "${lines[@]/#/  }")
  die "The $1 source package ($2 or newer) could not be had: $3" "${lines[@]}" \
    "Check that this machine reaches its Debian mirror ($(debian_mirror 2>/dev/null || echo 'none found'))," \
    "or name another with KORVALIS_DEBIAN_MIRROR=<URI>, then run this script again." \
    "A distribution that packages raylib $RAYLIB_MIN+ with GLFW $GLFW_MIN+ needs none of this" \
    "(newer Debian: libraylib-dev; Fedora: raylib-devel; Arch: raylib)."
}

# source_package PACKAGE MINIMUM BELOW: the .dsc of the package, fetched from the mirror unless an earlier
# set-up already downloaded a fitting version. Two set-ups fetch one after the other.
PRIVATE_APT_READY=""
source_package() {
  local dsc mirror
  if dsc="$(cached_source "$@")"; then
    echo "$dsc"
    return 0
  fi
  command -v apt-get >/dev/null 2>&1 || cannot_fetch_source "$1" "$2" "this is not a Debian system."
  [ -r "$ARCHIVE_KEYRING" ] || cannot_fetch_source "$1" "$2" "$ARCHIVE_KEYRING is missing (package debian-archive-keyring)."
  LOG_DIR="${LOG_DIR:-$KORVALIS_CACHE/logs}"
  mkdir -p "$LOG_DIR" "$KORVALIS_CACHE/src"
  exec 7>"$KORVALIS_CACHE/lock-src"
  flock 7
  if dsc="$(cached_source "$@")"; then
    exec 7>&-
    echo "$dsc"
    return 0
  fi
  # source_package runs in a $(...) subshell, so the note that this run already updated the lists is a
  # file named after the script's process ($$ is the same in its subshells).
  [ ! -f "$APT_DIR/updated-by-$$" ] || PRIVATE_APT_READY=1
  if [ -z "$PRIVATE_APT_READY" ]; then
    mirror="$(debian_mirror)" || cannot_fetch_source "$1" "$2" "no Debian mirror was found in /etc/apt/sources.list*."
    say "Fetching Debian source packages through a private apt configuration ($APT_DIR)" >&2
    private_apt_update "$mirror"
    if [ -z "$(source_versions "$1" "$2" "$3")" ] && can_be_root; then
      # A newer suite may be signed by a key that an older keyring lacks; the keyring update itself comes
      # from this machine's own, already trusted sources.
      say "No usable $1 source listed yet; updating debian-archive-keyring and trying again" >&2
      apt_get_waiting install -y --only-upgrade debian-archive-keyring >>"$LOG_DIR/apt-update.log" 2>&1 || true
      private_apt_update "$mirror"
    fi
    PRIVATE_APT_READY=1
    rm -f "$APT_DIR"/updated-by-*
    : >"$APT_DIR/updated-by-$$"
  fi
  dsc="$(fetch_source "$@")" || cannot_fetch_source "$1" "$2" "no version could be fetched (log: $LOG_DIR)."
  exec 7>&-
  say "Fetched $(basename "$dsc")" >&2
  echo "$dsc"
}
