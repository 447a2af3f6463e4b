#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ and runs each for a bounded time.
#
#   scripts/test-fuzz.sh                      every target for 20 seconds (what scripts/test.sh runs)
#   scripts/test-fuzz.sh 10800 save_play      one target for three hours
#
# Each run starts from the seeds in tests/fuzz/corpus/<target>. The corpus a run grows is kept in
# $KORVALIS_FUZZ_WORK/<target> (default: a temporary folder, removed afterwards), so a long run can be
# continued; a crashing input is written to $KORVALIS_FUZZ_WORK/artifacts. Exits non-zero on any crash.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_raw save_play badges questions prefs settings catalog history)

command -v clang++ >/dev/null 2>&1 || die "clang++ is missing; run scripts/setup-deps.sh --tests first."

work="${KORVALIS_FUZZ_WORK:-}"
if [ -z "$work" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-fuzz.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/artifacts"

dir="$KORVALIS_ROOT/build-fuzz"
say "Configuring $dir with clang"
cmake -S "$KORVALIS_ROOT" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVALIS_FUZZ=ON -DKORVALIS_TESTS=OFF -DKORVALIS_BENCHMARKS=OFF -DKORVALIS_DEPS_PREFIX="$KORVALIS_PREFIX" \
  >/dev/null || die "CMake could not configure $dir."
say "Building the fuzz targets"
cmake --build "$dir" --parallel "$KORVALIS_JOBS" --target korvalis_fuzzers >/dev/null ||
  die "The fuzz targets did not build (run: cmake --build $dir --target korvalis_fuzzers)."

failed=()
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  cp -n "$KORVALIS_ROOT/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  options=()
  if [ "$target" = catalog ]; then
    # The real catalog is a seed too, and a hostile one may be as large as the game reads (4 MB).
    cp "$dir/assets/en.mo" "$corpus/en.mo" || die "$dir/assets/en.mo was not built."
    options=(-max_len=4194304)
  fi
  log="$work/$target.log"
  say "Fuzzing $target for ${seconds} s"
  # The save play target runs a few hundred actions per input; a second is far beyond any of them.
  if "$dir/tests/fuzz/fuzz_$target" "$corpus" "${options[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    say "$target: ${runs:-?} executions, no crash"
  else
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done

[ ${#failed[@]} -eq 0 ] || die "Fuzzing found crashes in: ${failed[*]} (inputs in $work/artifacts)."
