#!/usr/bin/env bash
# Checks of the Windows program, run under Wine on a virtual X server.
#
#   wine_checks.sh CHECK ZIP [PROBE.exe]
#
# CHECK is one of
#   self-check  korvalis.exe --test: exit 0, the report's last line as on Linux, twelve ending routes
#   playtest    korvalis.exe --playtest: exit 0, 100 points and "Отличник", result.png
#   installer   the installer (PROBE.exe is then the setup program) run silently into a folder with
#               Cyrillic letters: the files, the Start menu entry and the uninstall entry are there, the
#               installed game passes --test, and the uninstaller removes it all but the player's saves
#   console     started from cmd.exe (wine cmd /c, on a terminal) the way Windows starts a GUI program
#               there, with no standard handles (PROBE.exe is then console_starter.exe): --version,
#               --help and the start-up failure lines reach the console, and a program taken out of the
#               zip alone says to unpack the whole folder first and ends with 2
#   menu        a normal windowed start with a save in a LOCALAPPDATA with Cyrillic letters: the probe
#               (PROBE.exe) checks the screen for the room picture and the restored save's button, then
#               closes the window; the program must end with 0. The screenshot is kept as
#               $KORVALIS_WINE_SHOT (default: wine-menu.png in the current folder).
#   second-copy a first copy plays (on a data folder where a folder stood at korvalis.lock, which it keeps
#               aside as korvalis.lock.bad) while a second one is started 20 times: each shows its message
#               window, which the probe (PROBE.exe) closes, and ends with 5, every time; the first one then
#               closes with 0.
# ZIP is the built Korvalis-<version>-windows-x64.zip: every check unpacks it afresh into a folder whose
# path has Cyrillic letters ("Игры"), as a player would unpack it anywhere.
set -u

check=$1
zip=$2
probe=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run="$here/../../scripts/wine-run.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvalis-wine.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # what expected actual
    if [ "$2" != "$3" ]; then fail "$1: expected '$2', got '$3'"; fi
}

unpack() {
    mkdir -p "$scratch/Игры"
    unzip -q "$zip" -d "$scratch/Игры" || { echo "cannot unpack $zip"; exit 1; }
    game="$scratch/Игры/Korvalis"
    [ -f "$game/korvalis.exe" ] || { echo "no Korvalis/korvalis.exe in $zip"; exit 1; }
}

# The last line of a report, without the line end (the Windows program writes CR LF).
last_line() { tail -n 1 "$1" 2>/dev/null | tr -d '\r'; }

# in_console COMMAND...: runs a Windows command line with wine cmd /c in a terminal of its own, so that
# cmd has a console as on Windows; prints what the console showed as plain lines, then "exit N".
in_console() {
    local line
    line="stty cols 400 rows 50 2>/dev/null; exec $(printf '%q ' "$wine_run" cmd /c "$@")"
    script -qec "$line" /dev/null </dev/null | sed -e 's/\x1b\[[0-9]*C/ /g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r'
    echo "exit ${PIPESTATUS[0]}"
}

# in_console_said COMMAND...: in_console, taken again (three times at most) while the console showed nothing
# but the exit line. Wine's console draws what a program wrote a moment after it was written, and a console
# torn down as the program ends can, on a loaded machine, lose all of it; a program that writes nothing
# shows nothing all three times and fails as before.
in_console_said() {
    local said attempt
    for attempt in 1 2 3; do
        said=$(in_console "$@")
        grep -qv -e '^exit [0-9]*$' -e '^[[:space:]]*$' <<<"$said" && break
        [ "$attempt" -lt 3 ] && echo "the console showed nothing (attempt $attempt): taken again" >&2
    done
    printf '%s\n' "$said"
}

[ "$check" = installer ] || unpack
case $check in
console)
    starter=$probe
    [ -f "$starter" ] || { echo "console needs console_starter.exe"; exit 2; }
    cp "$starter" "$game/"
    said=$(cd "$game" && in_console_said console_starter.exe korvalis.exe --version)
    grep -Eq '^Korvalis [0-9]+\.[0-9]+\.[0-9]+$' <<<"$said" || fail "--version did not reach the console: $said"
    expect "exit code of --version" "exit 0" "$(tail -n 1 <<<"$said")"
    said=$(cd "$game" && in_console_said console_starter.exe korvalis.exe --help)
    grep -q '^Usage: korvalis' <<<"$said" || fail "--help did not reach the console: $said"
    grep -q -- '--displaytest' <<<"$said" || fail "--help reached the console only in part: $said"
    # Explorer runs a program from inside a zip by copying that one file out into a temporary folder.
    alone="$scratch/Temp1_Korvalis.zip/Korvalis"
    mkdir -p "$alone"
    cp "$game/korvalis.exe" "$starter" "$alone/"
    said=$(cd "$alone" && unset DISPLAY && in_console_said console_starter.exe korvalis.exe)
    grep -q 'unpack the whole Korvalis folder first' <<<"$said" || fail "no word of unpacking the folder: $said"
    grep -q 'cannot read .*badges.txt' <<<"$said" || fail "the failure line did not reach the console: $said"
    expect "exit code of the program without its folder" "exit 2" "$(tail -n 1 <<<"$said")"
    ;;
installer)
    setup=$probe
    [ -f "$setup" ] || { echo "installer needs the setup program"; exit 2; }
    target="$scratch/Программы/Korvalis"
    mkdir -p "$scratch/Программы"
    windows_target=$("$wine_run" winepath -w "$target" 2>/dev/null | tr -d '\r')
    "$wine_run" "$setup" /S "/D=$windows_target" >"$scratch/out.txt" 2>&1
    expect "installer exit code" 0 "$?"
    for file in korvalis.exe uninstall.exe LICENSE README.txt COPYRIGHT.txt assets/room.png assets/badges.txt \
        fonts/NotoSans-Regular.ttf fonts/LICENSE-DejaVu.txt; do
        [ -f "$target/$file" ] || fail "not installed: $file"
    done
    uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalis'
    entry=$("$wine_run" reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
    grep -q 'DisplayName.*REG_SZ.*Korvalis' <<<"$entry" || fail "no uninstall entry"
    grep -q 'Publisher.*REG_SZ.*The Korvalis developers' <<<"$entry" || fail "the uninstall entry has no Publisher: $entry"
    # The game has no web page yet: no address at all rather than a made-up one.
    grep -q 'URLInfoAbout' <<<"$entry" && fail "the uninstall entry names a web page: $entry"
    # EstimatedSize in KiB: the installed files take some megabytes, far from nothing and from a gigabyte.
    size=$(sed -n 's/.*EstimatedSize.*REG_DWORD[[:space:]]*\(0x[0-9a-fA-F]*\).*/\1/p' <<<"$entry")
    if [ -z "$size" ] || [ $((size)) -lt 1024 ] || [ $((size)) -gt 1048576 ]; then
        fail "the uninstall entry's EstimatedSize: '$size'"
    fi
    (cd "$scratch" && env -u DISPLAY "$wine_run" "$target/korvalis.exe" --test) >>"$scratch/out.txt" 2>&1
    expect "exit code of the installed game's --test" 0 "$?"
    expect "last line of the installed game's simulation.txt" \
        "OK recursion results -> main menu -> save -> restore -> results -> new game" \
        "$(last_line "$target/simulation.txt")"
    # A save of the player's, which the uninstaller must leave alone.
    saves=$("$wine_run" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
    saves_unix=$("$wine_run" winepath -u "$saves\Korvalis" 2>/dev/null | tr -d '\r')
    mkdir -p "$saves_unix" && echo keep >"$saves_unix/session.bin"
    # "_?=" runs the uninstaller in place and waits for it.
    "$wine_run" "$target/uninstall.exe" /S "_?=$windows_target" >>"$scratch/out.txt" 2>&1
    expect "uninstaller exit code" 0 "$?"
    rm -f "$target/uninstall.exe"  # run in place, it cannot remove itself
    leftover=$(cd "$target" 2>/dev/null && find . -mindepth 1 | head -n 5)
    [ -z "$leftover" ] || fail "left behind in the game's folder: $leftover"
    if "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall entry stayed"; fi
    expect "the player's save after uninstalling" keep "$(cat "$saves_unix/session.bin" 2>/dev/null)"
    rm -rf "$saves_unix"
    ;;
self-check)
    (cd "$scratch" && env -u DISPLAY "$wine_run" "$game/korvalis.exe" --test) >"$scratch/out.txt" 2>&1
    expect "exit code" 0 "$?"
    expect "last line of simulation.txt" \
        "OK recursion results -> main menu -> save -> restore -> results -> new game" \
        "$(last_line "$game/simulation.txt")"
    expect "ending routes" 12 "$(tr -d '\r' <"$game/simulation.txt" 2>/dev/null | grep -c '^ROUTE ')"
    [ -f "$game/test-session/session.bin" ] || fail "no test-session/session.bin beside the program"
    ;;
playtest)
    (cd "$scratch" && "$wine_run" "$game/korvalis.exe" --playtest) >"$scratch/out.txt" 2>&1
    expect "exit code" 0 "$?"
    expect "last line of playtest.txt" "grade 100 / 100, ending Отличник" "$(last_line "$game/playtest.txt")"
    [ -s "$game/result.png" ] || fail "no result.png"
    ;;
menu)
    [ -n "$probe" ] || { echo "menu needs the probe program"; exit 2; }
    # A real save to continue: the one the self-check leaves behind, where an earlier version kept it.
    (cd "$scratch" && env -u DISPLAY "$wine_run" "$game/korvalis.exe" --test) >"$scratch/out.txt" 2>&1 ||
        fail "the self-check that makes the save failed"
    local_app_data="$scratch/Пользователь/AppData/Local"
    mkdir -p "$local_app_data/Korvalis"
    cp "$game/test-session/session.bin" "$local_app_data/Korvalis/session.bin" || fail "no save to restore"
    rm -rf "$game/test-session" "$game/simulation.txt"
    before=$(md5sum <"$local_app_data/Korvalis/session.bin")
    # Wine sets LOCALAPPDATA itself for every program, so the game is started from its command shell with
    # the variable set there.
    windows_folder=$(WINEDEBUG=-all "$wine_run" winepath -w "$local_app_data" 2>/dev/null | tr -d '\r')
    [ -n "$windows_folder" ] || fail "winepath could not name $local_app_data"
    (cd "$game" && "$wine_run" cmd /c "set LOCALAPPDATA=$windows_folder&& korvalis.exe") >"$scratch/game.txt" 2>&1 &
    game_pid=$!
    shot=${KORVALIS_WINE_SHOT:-$PWD/wine-menu.png}
    rm -f "$shot"
    (cd "$game" && "$wine_run" "$probe" 90 "$(WINEDEBUG=-all "$wine_run" winepath -w "$shot" | tr -d '\r')" \
        assets/room.png)
    expect "probe" 0 "$?"
    # The window was closed by the probe; the program ends by itself.
    for _ in $(seq 1 300); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        fail "the program did not end within 30 s of its window being closed"
        kill "$game_pid" 2>/dev/null
    fi
    wait "$game_pid"
    expect "exit code after closing the window" 0 "$?"
    # A save at the top of the data folder is an earlier version's: it moves into the first slot as it is.
    expect "the save, moved into the first slot byte for byte" "$before" \
        "$(md5sum <"$local_app_data/Korvalis/slot1/session.bin")"
    [ -f "$shot" ] && echo "screenshot: $shot"
    ;;
second-copy)
    [ -n "$probe" ] || { echo "second-copy needs the probe program"; exit 2; }
    local_app_data="$scratch/Пользователь/AppData/Local"
    mkdir -p "$local_app_data/Korvalis/korvalis.lock"
    echo kept >"$local_app_data/Korvalis/korvalis.lock/inside.txt"
    windows_folder=$(WINEDEBUG=-all "$wine_run" winepath -w "$local_app_data" 2>/dev/null | tr -d '\r')
    [ -n "$windows_folder" ] || fail "winepath could not name $local_app_data"
    start_game() { (cd "$game" && "$wine_run" cmd /c "set LOCALAPPDATA=$windows_folder&& korvalis.exe"); }
    start_game >"$scratch/game.txt" 2>&1 &
    first_pid=$!
    "$wine_run" "$probe" find 90 1280 720 || fail "the first copy showed no window"
    [ -f "$local_app_data/Korvalis/korvalis.lock" ] || fail "no lock file where the folder stood"
    expect "the folder kept aside" kept "$(cat "$local_app_data/Korvalis/korvalis.lock.bad/inside.txt" 2>/dev/null)"
    ended=0
    for round in $(seq 1 20); do
        start_game >"$scratch/out.txt" 2>&1 &
        second_pid=$!
        "$wine_run" "$probe" close 60 720 220 || fail "round $round: no message window"
        for _ in $(seq 1 300); do
            kill -0 "$second_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$second_pid" 2>/dev/null; then
            fail "round $round: the second copy did not end within 30 s of its message being closed"
            kill "$second_pid" 2>/dev/null
        fi
        wait "$second_pid"
        code=$?
        [ "$code" = 5 ] && ended=$((ended + 1))
        expect "round $round: exit code of the second copy" 5 "$code"
    done
    echo "the second copy ended with 5 in $ended of 20 rounds"
    "$wine_run" "$probe" close 30 1280 720 || fail "the first copy's window is gone"
    for _ in $(seq 1 300); do
        kill -0 "$first_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$first_pid" 2>/dev/null; then
        fail "the first copy did not end within 30 s of its window being closed"
        kill "$first_pid" 2>/dev/null
    fi
    wait "$first_pid"
    expect "exit code of the first copy" 0 "$?"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac

if [ "$failures" -ne 0 ]; then
    for f in "$scratch/out.txt" "$scratch/game.txt"; do
        [ -s "$f" ] && { echo "--- $(basename "$f"):"; tail -n 20 "$f"; }
    done
    exit 1
fi
echo "$check: all checks passed"
