#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and runs every test with CTest, then builds the
# same suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs it again.
# Exits non-zero when anything fails.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$KORVALIS_ROOT/scripts/setup-deps.sh" --tests

TEST_HOMES=()
cleanup() { [ ${#TEST_HOMES[@]} -eq 0 ] || rm -rf "${TEST_HOMES[@]}"; }
trap cleanup EXIT

# Mesa's software renderer, which the window tests draw with under Xvfb.
software_gl_driver() {
  local multiarch dir
  multiarch="$(gcc -print-multiarch 2>/dev/null || true)"
  for dir in ${LIBGL_DRIVERS_PATH:-} ${multiarch:+/usr/lib/$multiarch/dri} /usr/lib64/dri /usr/lib/dri; do
    if [ -e "$dir/swrast_dri.so" ]; then
      echo "$dir/swrast_dri.so"
      return 0
    fi
  done
  return 1
}

# Runs the CTest suite of a build folder with a throw-away home and data folders, so no test can reach
# the player's saves or settings. Extra arguments are NAME=VALUE pairs for the environment.
run_suite() {
  local dir="$1" home
  shift
  home="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-test.XXXXXX")"
  TEST_HOMES+=("$home")
  mkdir -p "$home/home" "$home/data" "$home/local" "$home/config" "$home/cache"
  say "Running the tests in $dir"
  env HOME="$home/home" XDG_DATA_HOME="$home/data" LOCALAPPDATA="$home/local" \
    XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" "$@" \
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$KORVALIS_JOBS"
}

failed=()

build_game "$KORVALIS_ROOT/build" -DKORVALIS_TESTS=ON -DKORVALIS_BENCHMARKS=ON -DKORVALIS_WERROR=ON
run_suite "$KORVALIS_ROOT/build" || failed+=("build")
bash "$KORVALIS_ROOT/scripts/test-package.sh" "$KORVALIS_ROOT/build" || failed+=("packages")
bash "$KORVALIS_ROOT/scripts/test-windows.sh" || failed+=("build-windows")

build_game "$KORVALIS_ROOT/build-asan" -DKORVALIS_SANITIZE=ON -DKORVALIS_TESTS=ON
sanitizer_env=(
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  LSAN_OPTIONS="suppressions=$KORVALIS_ROOT/scripts/lsan.supp:print_suppressions=0"
)
# Mesa unloads its driver when the window's display is closed; LeakSanitizer, looking at exit, would then
# take everything the driver still held for lost and could not even say where it came from. Loading the
# driver up front keeps it in memory to the end, so its memory stays reachable and any real leak of the
# game is still found and named. (The driver comes before the sanitizer runtime in the load order then,
# which is harmless here, hence verify_asan_link_order=0.)
if driver="$(software_gl_driver)"; then
  sanitizer_env+=(LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}" ASAN_OPTIONS=verify_asan_link_order=0)
else
  warn "Mesa's swrast_dri.so was not found; leak checking is off for the sanitizer run."
  sanitizer_env+=(ASAN_OPTIONS=detect_leaks=0)
fi
run_suite "$KORVALIS_ROOT/build-asan" "${sanitizer_env[@]}" || failed+=("build-asan")

bash "$KORVALIS_ROOT/scripts/test-fuzz.sh" || failed+=("fuzz")  # every fuzz target for a short bounded run
bash "$KORVALIS_ROOT/scripts/web-test.sh" || failed+=("build-web")

if [ ${#failed[@]} -gt 0 ]; then
  die "Tests failed in: ${failed[*]} (see the CTest output above)."
fi
say "All tests passed, with and without the sanitizers."
