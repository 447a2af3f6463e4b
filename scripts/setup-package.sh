#!/usr/bin/env bash
# Installs what the package checks (scripts/test-package.sh) use besides the build tools: lintian, the
# menu entry and AppStream validators. Only what is missing; a second run is quick.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(lintian desktop-file-utils appstream dpkg-dev fakeroot binutils xvfb xauth)
apt_install "the package checks" "${PACKAGES[@]}"
