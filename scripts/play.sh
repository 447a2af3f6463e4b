#!/usr/bin/env bash
# Installs what is missing for playing (no test tools), builds the game into build/ without its tests and
# starts it. Arguments go to the game.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$KORVALIS_ROOT/scripts/setup-deps.sh"
build_game "$KORVALIS_ROOT/build" -DKORVALIS_TESTS=OFF -DKORVALIS_BENCHMARKS=OFF
say "Starting Korvalis"
exec "$KORVALIS_ROOT/build/korvalis" "$@"
