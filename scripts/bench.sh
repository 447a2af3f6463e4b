#!/usr/bin/env bash
# Builds the game's figure program and the bare raylib baseline (benchmarks/) in Release into build-bench/,
# then measures, under a virtual X server at 1280 x 720 with Mesa's software GL and a silent ALSA device,
# each figure several times with the game and the baseline taking turns, and prints one line per figure:
#
#   NAME project X ms baseline Y ms ratio R goal G
#
# startup        exec to the first frame shown, with the audio device open: the real game as a player starts
#                it (its folders, content, window, pictures, fonts, data folder, preferences and sound),
#                through its measured run (KORVALIS_MEASURE_FRAMES), against the bare raylib program doing
#                the same first-frame work (the window, the room picture, the three fonts with the same
#                codepoints, the audio device)
# peak-rss       the largest resident size over the first two seconds on the main menu, the music playing;
#                menu-rss the resident size at their end
# chat-frame     main-thread CPU of one frame of the chat with 120 bubbles
# bank-frame     main-thread CPU of one frame of the bank with 128 statement lines
# menu-frame     main-thread CPU of one frame of the main menu
# narration-frame  main-thread CPU of the bank's frame with narration on against off, the focus resting;
#                narration-tab-frame the same with the focus moving every frame (a line to say in each)
# PAGE-cores     the whole process's CPU (the GL driver's threads too) while the page shows at 60 Hz, in cores
# chat-open      the chat's first opening with a full log (120 bubbles laid out from nothing), main-thread
#                CPU; its baseline is one frame at 60 Hz. chat-open-allocs counts its mallocs
# chat-relayout  laying the chat out again after one new line; its baseline is one frame at 60 Hz
# save           save() of a full month against the durable-write floor of the same bytes (write + fsync +
#                rename + folder fsync), taking turns in one process; save-write-fsync is the write and its
#                fsync alone, save-own what save() spends beyond the floor
# allocs-idle    the game's own allocations (operator new: raylib, the GL driver and X11 only use malloc)
#                in a frame in which nothing changes, the largest over the three pages, against the
#                baseline's; one line per page follows, then allocs-total-PAGE with every malloc of the
#                main thread, the driver's included. Counted, so the unit of these lines is "allocs"
#
# Every line ends with the figure's goal ("for comparison" where a figure has none).
#
# Usage: scripts/bench.sh [--cores LIST] [runs]
#   runs          interleaved runs, 5 by default; each figure is their median
#   --cores LIST  pins every measured program (and the X server) to these cores, as taskset -c takes them
#                 (for example 10,11,12): on a busy machine runs are then comparable with each other
# The figures are goals for a quiet machine, never a test: nothing here fails on a slow result.
set -euo pipefail
# shellcheck source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

CORES=""
if [ "${1:-}" = "--cores" ]; then
  [ -n "${2:-}" ] || die "--cores wants a core list, for example --cores 10,11,12."
  CORES="$2"
  shift 2
fi
RUNS="${1:-5}"
PIN=()
if [ -n "$CORES" ]; then
  command -v taskset >/dev/null 2>&1 || die "taskset (util-linux) is needed for --cores."
  taskset -c "$CORES" true 2>/dev/null || die "These cores cannot be used here: $CORES"
  PIN=(taskset -c "$CORES")
fi
BUILD="$KORVALIS_ROOT/build-bench"
JOBS="$KORVALIS_JOBS"
[ "$JOBS" -gt 6 ] && JOBS=6

bash "$KORVALIS_ROOT/scripts/setup-deps.sh" --tests >/dev/null
say "Building the figure programs into $BUILD" >&2
cmake -S "$KORVALIS_ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKORVALIS_TESTS=OFF \
  -DKORVALIS_DEPS_PREFIX="$KORVALIS_PREFIX" >/dev/null || die "CMake could not configure $BUILD."
mkdir -p "$BUILD"
cmake --build "$BUILD" --parallel "$JOBS" --target korvalis korvalis_figures korvalis_baseline \
  >"$BUILD/bench-build.log" 2>&1 || {
  tail -40 "$BUILD/bench-build.log" >&2
  die "The figure programs did not build (the whole log: $BUILD/bench-build.log)."
}

# The faces the game chooses, for the baseline to load with plain LoadFontEx.
face() { fc-match -f '%{file}' "$1"; }
REGULAR="$(face 'Noto Sans')"
BOLD="$(face 'Noto Sans:bold')"
MONO="$(face 'Noto Sans Mono:bold')"

SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/korvalis-bench.XXXXXX")"
trap 'rm -rf "$SCRATCH"' EXIT
# A home of its own: no player's save is read, and ALSA opens a device that plays into nothing.
mkdir -p "$SCRATCH/home" "$SCRATCH/data" "$SCRATCH/save"
printf 'pcm.!default { type null }\n' >"$SCRATCH/home/.asoundrc"

cat >"$SCRATCH/runs.sh" <<EOF
set -u
cd "$BUILD"
G=./korvalis_figures
B=./korvalis_baseline
# Two seconds on the menu after the first frame, for the peak resident size.
export KORVALIS_MEASURE_FRAMES=120
for run in \$(seq 1 $RUNS); do
  \$G launch \$B startup "$REGULAR" "$BOLD" "$MONO" | sed 's/^/baseline startup /'
  rm -rf "$SCRATCH/home/local/Korvalis" "$SCRATCH/home/data/Korvalis"  # a first run: no save, no preferences
  \$G launch ./korvalis | sed 's/^/project startup /'
  for page in chat bank menu; do
    \$G frames \$page | sed "s/^/project \$page /"
    \$B frames \$page "$REGULAR" "$BOLD" "$MONO" | sed "s/^/baseline \$page /"
  done
  \$G save "$SCRATCH/save" | sed 's/^/project save /'
  \$G narration | sed 's/^/project narration /'
done
EOF
say "Measuring, $RUNS interleaved runs" >&2
say "Load before measuring: $(uptime)" >&2
[ -n "$CORES" ] && say "Pinned to cores $CORES" >&2
env HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/home/data" LOCALAPPDATA="$SCRATCH/home/local" \
  LIBGL_ALWAYS_SOFTWARE=1 \
  "${PIN[@]}" xvfb-run -a -s "-screen 0 1280x720x24" bash "$SCRATCH/runs.sh" >"$SCRATCH/raw.txt" 2>"$SCRATCH/errors.txt" || true

say "Load after measuring: $(uptime)" >&2
python3 - "$SCRATCH/raw.txt" <<'EOF'
import statistics, sys
values = {}
pending = {}  # a start-up time waits for its run's word on the audio device
silent = {"project": 0, "baseline": 0}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) != 4:
        continue
    side, what, key, value = parts
    if what == "startup" and key in ("startup-ms", "rss-mb", "peak-rss-mb"):
        pending.setdefault(side, {})[key] = float(value)
        if key == "peak-rss-mb":
            # A run that found no audio device plays no music: it is left out rather than compared.
            run = pending.pop(side)
            if run.get("audio") == "1":
                for k, v in run.items():
                    if k != "audio" and v >= 0:
                        values.setdefault((side, what, k), []).append(v)
            else:
                silent[side] += 1
        continue
    if what == "startup" and key == "audio-device":
        pending.setdefault(side, {})["audio"] = value
        continue
    values.setdefault((side, what, key), []).append(float(value))

def med(side, what, key):
    v = values.get((side, what, key))
    return statistics.median(v) if v else float("nan")

def line(name, project, baseline, unit="ms", goal=""):
    # A count may be zero on the baseline: the ratio is then taken against one.
    counted = unit == "allocs"
    ratio = project / (max(baseline, 1) if counted else baseline) if baseline or counted else float("nan")
    print(f"{name} project {project:.3f} {unit} baseline {baseline:.3f} {unit} ratio {ratio:.2f}"
          + (f" goal {goal}" if goal else ""))

frame = 1000 / 60
comparison = "for comparison"
line("startup", med("project", "startup", "startup-ms"), med("baseline", "startup", "startup-ms"), goal="0.85")
line("peak-rss", med("project", "startup", "peak-rss-mb"), med("baseline", "startup", "peak-rss-mb"), "MB", "1.05")
line("menu-rss", med("project", "startup", "rss-mb"), med("baseline", "startup", "rss-mb"), "MB", comparison)
for page in ("chat", "bank", "menu"):
    line(f"{page}-frame", med("project", page, "frame-cpu-ms"), med("baseline", page, "frame-cpu-ms"), goal="1.05")
for page in ("chat", "bank", "menu"):
    line(f"{page}-cores", med("project", page, "process-cores"), med("baseline", page, "process-cores"), "cores",
         "1.10")
# Narration on against off, in the same program: the focus resting, then moving every frame.
line("narration-frame", med("project", "narration", "on-ms"), med("project", "narration", "off-ms"), goal="1.05")
line("narration-tab-frame", med("project", "narration", "on-tab-ms"), med("project", "narration", "off-tab-ms"),
     goal="1.05")
line("chat-open", med("project", "chat", "open-ms"), frame, goal="0.05")
line("chat-open-allocs", med("project", "chat", "open-allocs"), 0, "allocs", comparison)
line("chat-relayout", med("project", "chat", "relayout-ms"), frame, goal="0.10")
line("save", med("project", "save", "save-ms"), med("project", "save", "floor-ms"), goal="1.10")
line("save-write-fsync", med("project", "save", "write-fsync-ms"), med("project", "save", "floor-ms"), goal=comparison)
line("save-own", med("project", "save", "own-ms"), med("project", "save", "floor-ms"), goal="0.10")
own = [(p, med("project", p, "own-allocs"), med("baseline", p, "own-allocs")) for p in ("menu", "bank", "chat")]
worst = max(own, key=lambda p: p[1] - p[2])
line("allocs-idle", worst[1], worst[2], "allocs", "10 per frame")
for page, project, baseline in own:
    line(f"allocs-idle-{page}", project, baseline, "allocs", "10 per frame")
for page in ("menu", "bank", "chat"):
    line(f"allocs-total-{page}", med("project", page, "allocs"), med("baseline", page, "allocs"), "allocs", comparison)
for side, count in silent.items():
    if count:
        print(f"warning: {count} {side} start-up run(s) found no audio device and were left out", file=sys.stderr)
EOF
if [ -s "$SCRATCH/errors.txt" ]; then
  warn "messages from the runs:"
  sort -u "$SCRATCH/errors.txt" | head -20 >&2
fi
