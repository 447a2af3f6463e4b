#!/usr/bin/env bash
# Installs what the package checks (scripts/test-package.sh) use besides the build tools: lintian, the
# menu entry and AppStream validators. Only what is missing; a second run is quick.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(lintian desktop-file-utils appstream dpkg-dev fakeroot binutils xvfb xauth)
command -v dpkg-query >/dev/null 2>&1 || die "The package checks need a Debian system (dpkg, lintian)."
missing=()
for p in "${PACKAGES[@]}"; do
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)" == ii* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
can_be_root || die "These Debian packages are missing and this user can neither install them nor use sudo:" \
  "${missing[*]}"
say "Installing Debian packages for the package checks: ${missing[*]}"
as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q || die "apt-get update failed."
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 \
  "${missing[@]}" || die "apt-get could not install: ${missing[*]}"
