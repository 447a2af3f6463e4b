#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it. Arguments go to the game.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$KORVALIS_ROOT/scripts/setup-deps.sh"
build_game "$KORVALIS_ROOT/build"
say "Starting Korvalis"
exec "$KORVALIS_ROOT/build/korvalis" "$@"
