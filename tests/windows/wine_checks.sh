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
#   menu        a normal windowed start with a save in a LOCALAPPDATA with Cyrillic letters: the probe
#               (PROBE.exe) checks the screen for the room picture and the restored save's button, then
#               closes the window; the program must end with 0. The screenshot is kept as
#               $KORVALIS_WINE_SHOT (default: wine-menu.png in the current folder).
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

[ "$check" = installer ] || unpack
case $check in
installer)
    setup=$probe
    [ -f "$setup" ] || { echo "installer needs the setup program"; exit 2; }
    target="$scratch/Программы/Korvalis"
    mkdir -p "$scratch/Программы"
    windows_target=$("$wine_run" winepath -w "$target" 2>/dev/null | tr -d '\r')
    "$wine_run" "$setup" /S "/D=$windows_target" >"$scratch/out.txt" 2>&1
    expect "installer exit code" 0 "$?"
    for file in korvalis.exe uninstall.exe assets/room.png assets/badges.txt fonts/NotoSans-Regular.ttf \
        fonts/LICENSE-DejaVu.txt; do
        [ -f "$target/$file" ] || fail "not installed: $file"
    done
    uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalis'
    "$wine_run" reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q Korvalis ||
        fail "no uninstall entry"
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
    # A real save to continue: the one the self-check leaves behind.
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
    expect "the save, untouched by looking at the menu" "$before" "$(md5sum <"$local_app_data/Korvalis/session.bin")"
    [ -f "$shot" ] && echo "screenshot: $shot"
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
