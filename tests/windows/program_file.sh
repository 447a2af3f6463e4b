#!/usr/bin/env bash
# korvalis.exe as a file: it imports only DLLs that every Windows has (nothing of the compiler's own
# run-time: libstdc++, libgcc, winpthread are linked in), it is a GUI program (no console window), and it
# carries the icon (resource 101) and the version information.
#
#   program_file.sh KORVALIS.EXE OBJDUMP
set -u
exe=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The DLLs of Windows itself that a raylib program may use.
system_dlls=" advapi32.dll comdlg32.dll dwmapi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll
  ole32.dll oleaut32.dll opengl32.dll shcore.dll shell32.dll user32.dll uxtheme.dll version.dll winmm.dll "
# One blank between the names, the line break too, so that a name at a line's end is found as well.
system_dlls=" $(tr -s '[:space:]' ' ' <<<"$system_dlls") "
headers=$("$objdump" -p "$exe") || { echo "FAIL: $objdump cannot read $exe"; exit 1; }
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
[ -n "$dlls" ] || fail "no imported DLLs found in the headers"
for dll in $dlls; do
    case $system_dlls in
    *" $dll "*) ;;
    *) fail "imports $dll, which is not a DLL of Windows itself" ;;
    esac
done
echo "imported DLLs: $(echo $dlls)"
grep -Eq '^Subsystem[[:space:]]+0*2[[:space:]]' <<<"$headers" || fail "not a GUI program: $(grep '^Subsystem' <<<"$headers")"

resources=$(wrestool --list "$exe" 2>&1) || fail "wrestool cannot list the resources: $resources"
grep -q -- '--type=14 --name=101 ' <<<"$resources" || fail "no icon group 101 in the resources"
grep -q -- '--type=16 ' <<<"$resources" || fail "no version information in the resources"
grep -q -- '--type=24 ' <<<"$resources" || fail "no manifest in the resources"
# Every size of the icon is there (icotool reads the PNG-stored 256 px picture only from a file).
icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
wrestool --extract --type=14 --name=101 "$exe" >"$icon" 2>/dev/null
sizes=$(icotool --list "$icon" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 20 24 32 40 48 64 128 256 " ] ||
    fail "icon sizes: expected '16 20 24 32 40 48 64 128 256 ', got '$sizes'"
# The version information's texts (UTF-16 inside the resource) name the copyright holder.
version=$(wrestool --extract --raw --type=16 "$exe" 2>/dev/null | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0')
grep -q 'LegalCopyright' <<<"$version" && grep -q 'The Korvalis developers' <<<"$version" ||
    fail "the version information has no LegalCopyright"

[ "$failures" -eq 0 ] || exit 1
echo "program file: all checks passed"
