#!/usr/bin/env bash
# Runs one diagnostic mode of the built game and checks what it leaves behind.
#
#   diag_modes.sh MODE PROGRAM
#
# MODE is playtest, playtest-recursion, playtest-repeat, preview or displaytest; PROGRAM is the built
# game, with its assets folder beside it. The program writes its reports and pictures into its own folder,
# so every run gets a scratch copy of the program and the assets. Run it under a virtual X server.
set -u

mode=$1
program=$2
assets=$(dirname "$program")/assets
scratch_dirs=()
trap 'rm -rf "${scratch_dirs[@]}"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# expect WHAT EXPECTED ACTUAL
expect() {
    if [ "$2" != "$3" ]; then fail "$1: expected '$2', got '$3'"; fi
}

# Runs the game with one option in a fresh copy; sets $dir and $code. The run has a data folder of its
# own holding a player's settings file (full screen, a small window, quiet music), which a diagnostic mode
# must neither follow nor touch.
run_game() {
    dir=$(mktemp -d)
    scratch_dirs+=("$dir")
    cp "$program" "$dir/" && cp -r "$assets" "$dir/assets" || { echo "cannot copy the game"; exit 1; }
    local data="$dir/data/Korvalis"
    mkdir -p "$data"
    printf 'full_screen 1\nwindow_width 1000\nwindow_height 600\nwindow_x 7\nwindow_y 9\nmusic_volume 30\n' >"$data/settings.txt"
    cp "$data/settings.txt" "$dir/settings-before.txt"
    LOCALAPPDATA="$dir/data" "$dir/$(basename "$program")" "$@" >"$dir/stdout.txt" 2>&1
    code=$?
    cmp -s "$dir/settings-before.txt" "$data/settings.txt" || fail "the mode changed the player's settings file"
    [ ! -e "$data/settings.txt.tmp" ] || fail "the mode began writing the player's settings file"
}

# The width x height of a PNG file, from its header.
png_size() {
    [ -f "$1" ] || { echo "missing"; return; }
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    set -- $bytes
    echo "$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))x$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))"
}

# A kept picture was drawn in full: the frames nobody looks at are drawn into a single pixel, and a picture
# left so is one flat field of ink, a few kilobytes as PNG, where every page of the game takes far more.
drawn_in_full() {
    [ -f "$1" ] || return 0  # missing: reported by its size check
    [ "$(stat -c %s "$1")" -gt 30000 ] || fail "$(basename "$1") looks like a frame that was not drawn"
}

# Every step line of a report has the fixed fields, numbered from 1 without gaps; the last line is the grade.
check_report() {
    local report=$1
    [ -s "$report" ] || { fail "no report $report"; return; }
    local bad
    bad=$(head -n -1 "$report" | awk '
        $0 !~ /^[0-9]+ [0-9][0-9] [^ ]+  [0-9][0-9]:[0-9][0-9] page [0-9]+ cash -?[0-9]+ energy -?[0-9]+ full -?[0-9]+ mood -?[0-9]+ [0-7][0-7][0-7][0-7][0-7][0-7] / || $1 != NR { print NR ": " $0; exit }')
    [ -z "$bad" ] || fail "malformed step line $bad"
}

case $mode in
playtest)
    run_game --playtest
    expect "exit code" 0 "$code"
    check_report "$dir/playtest.txt"
    expect "final line" "grade 100 / 100, ending Отличник" "$(tail -n 1 "$dir/playtest.txt" 2>/dev/null)"
    expect "result.png" 1280x720 "$(png_size "$dir/result.png")"
    drawn_in_full "$dir/result.png"
    ;;
playtest-recursion)
    run_game --playtest-recursion
    expect "exit code" 0 "$code"
    check_report "$dir/playtest-recursion.txt"
    last=$(tail -n 1 "$dir/playtest-recursion.txt" 2>/dev/null)
    [[ $last =~ ^grade\ [0-9]+\ /\ 100,\ ending\ Рекурсия$ ]] || fail "final line: expected the ending Рекурсия, got '$last'"
    expect "result-recursion.png" 1280x720 "$(png_size "$dir/result-recursion.png")"
    [ ! -e "$dir/playtest.txt" ] || fail "the recursion run also wrote playtest.txt"
    ;;
playtest-repeat)
    run_game --playtest
    expect "exit code of the first run" 0 "$code"
    first=$dir
    run_game --playtest
    expect "exit code of the second run" 0 "$code"
    check_report "$dir/playtest.txt"
    if ! cmp -s "$first/playtest.txt" "$dir/playtest.txt"; then
        fail "two play-throughs differ:"
        diff "$first/playtest.txt" "$dir/playtest.txt" | head -n 10
    fi
    ;;
playtest-qps)
    # The play-through in the tests' pseudo-language: the same month move for move, every text of its
    # report through the catalog (in brackets), the grade the same.
    run_game --playtest
    expect "exit code of the Russian run" 0 "$code"
    russian=$dir
    run_game --lang qps --playtest
    expect "exit code" 0 "$code"
    moves() { head -n -1 "$1" | sed -E 's/^([0-9]+) .* (page [0-9]+ cash -?[0-9]+ energy -?[0-9]+ full -?[0-9]+ mood -?[0-9]+ [0-7]{6}).*$/\1 \2/'; }
    if ! cmp -s <(moves "$russian/playtest.txt") <(moves "$dir/playtest.txt"); then
        fail "the pseudo-language's play-through moved differently:"
        diff <(moves "$russian/playtest.txt") <(moves "$dir/playtest.txt") | head -n 10
    fi
    bare=$(head -n -1 "$dir/playtest.txt" | sed -E 's/^.* [0-7]{6} ?//' | grep -v '^$' | grep -v '^\[.*\]$' | head -n 3)
    [ -z "$bare" ] || fail "texts of the report that did not go through the catalog: $bare"
    last=$(tail -n 1 "$dir/playtest.txt" 2>/dev/null)
    [[ $last =~ ^grade\ 100\ /\ 100,\ ending\ \[.*\]$ ]] || fail "final line: expected the full grade and the ending in brackets, got '$last'"
    ;;
preview)
    run_game --preview
    expect "exit code" 0 "$code"
    expected=""
    for n in $(seq 1 2 43); do expected+="screen$n.png "; done
    actual=$(cd "$dir" && ls screen*.png 2>/dev/null | sort -V | tr '\n' ' ')
    expect "screenshots" "$expected" "$actual"
    expect "native pictures" "native3.png native11.png " "$(cd "$dir" && ls native*.png 2>/dev/null | sort -V | tr '\n' ' ')"
    if [ "$expected" = "$actual" ]; then
        for n in $(seq 1 2 43); do
            expect "screen$n.png" 768x512 "$(png_size "$dir/screen$n.png")"
            drawn_in_full "$dir/screen$n.png"
        done
    fi
    expect "native3.png" 2880x1920 "$(png_size "$dir/native3.png")"
    expect "native11.png" 2880x1920 "$(png_size "$dir/native11.png")"
    ;;
displaytest)
    run_game --displaytest
    expect "exit code" 0 "$code"
    log="$dir/window.txt"
    expect "lines of window.txt" 5 "$(wc -l <"$log")"
    expect "first line" "display check" "$(head -n 1 "$log")"
    expect "logged frames" "1 12 32 60" "$(tail -n +2 "$log" | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')"
    bad=$(tail -n +2 "$log" | grep -Ev '^[0-9]+ [0-9]+x[0-9]+ render [0-9]+x[0-9]+ borderless=[01] undecorated=[01]$')
    [ -z "$bad" ] || fail "malformed line: $bad"
    expect "the window at frame 1, whatever the settings file says" "1280x720 borderless=0" \
        "$(sed -n 2p "$log" | cut -d' ' -f2,5)"
    expect "borderless before the switch (frame 12)" 0 "$(sed -n 3p "$log" | sed 's/.*borderless=\([01]\).*/\1/')"
    expect "borderless after the first switch (frame 32)" 1 "$(sed -n 4p "$log" | sed 's/.*borderless=\([01]\).*/\1/')"
    expect "borderless after the second switch (frame 60)" 0 "$(sed -n 5p "$log" | sed 's/.*borderless=\([01]\).*/\1/')"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "--- the game's own output:"
    cat "$dir/stdout.txt"
    exit 1
fi
echo "$mode: all checks passed"
