#!/usr/bin/env bash
# Installs what the package checks (scripts/test-package.sh) use besides the build tools: lintian, the
# menu entry and AppStream validators, mmdebstrap for the clean Debian root, Weston with its development
# files (the headless compositor and the test's seat module) and Mesa's EGL for the Wayland run. Only what
# is missing; a second run is quick.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(lintian desktop-file-utils appstream dpkg-dev fakeroot binutils xvfb xauth mmdebstrap
  weston libweston-10-dev libegl1 libegl-mesa0 libwayland-egl1 libgl1-mesa-dri)
apt_install "the package checks" "${PACKAGES[@]}"
