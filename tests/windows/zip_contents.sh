#!/usr/bin/env bash
# The zip a player unpacks: one folder Korvalis with the program (stripped), the pictures and texts it
# reads, the fallback fonts with their licences, the game's licence, COPYRIGHT.txt and a README.txt; the
# members in name order, each with one time (SOURCE_DATE_EPOCH or the last commit's), so that packing the
# same files again gives the same zip.
#
#   zip_contents.sh ZIP [OBJDUMP]
set -u
zip=$1
objdump=${2:-x86_64-w64-mingw32-objdump}
failures=0
listing=$(unzip -Z1 "$zip") || { echo "FAIL: unzip cannot read $zip"; exit 1; }
for file in korvalis.exe LICENSE README.txt COPYRIGHT.txt assets/room.png assets/badges.txt assets/questions.txt \
    assets/ending_sanitary.png assets/ending_ambulance.png assets/ending_complete.png assets/ending_failed.png \
    assets/ending_recursion.png assets/dismissal_letter.png \
    fonts/NotoSans-Regular.ttf fonts/NotoSans-Bold.ttf fonts/NotoSansMono-Bold.ttf \
    fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf fonts/DejaVuSansMono-Bold.ttf \
    fonts/LICENSE-NotoSans.txt fonts/LICENSE-NotoSansMono.txt fonts/LICENSE-DejaVu.txt; do
    grep -qx "Korvalis/$file" <<<"$listing" || { echo "FAIL: Korvalis/$file is missing"; failures=$((failures + 1)); }
done
sorted=$(LC_ALL=C sort <<<"$listing")
[ "$listing" = "$sorted" ] || { echo "FAIL: the zip's members are not in name order"; failures=$((failures + 1)); }
times=$(unzip -Z -T "$zip" | awk '$NF ~ /^Korvalis\// { print $(NF - 1) }' | sort -u)
[ "$(wc -l <<<"$times")" -eq 1 ] || { echo "FAIL: the zip's members have more than one time: $times"; failures=$((failures + 1)); }
unzip -p "$zip" Korvalis/COPYRIGHT.txt | grep -q '^License: OFL-1.1' ||
    { echo "FAIL: COPYRIGHT.txt does not give the fonts' licence"; failures=$((failures + 1)); }
outside=$(grep -v '^Korvalis/' <<<"$listing")
[ -z "$outside" ] || { echo "FAIL: files outside Korvalis/: $outside"; failures=$((failures + 1)); }
# The program in the zip carries no symbols and no debug sections.
exe=$(mktemp)
trap 'rm -f "$exe"' EXIT
unzip -p "$zip" Korvalis/korvalis.exe >"$exe"
"$objdump" -t "$exe" 2>/dev/null | grep -q '^\[' && { echo "FAIL: korvalis.exe in the zip has a symbol table"; failures=$((failures + 1)); }
"$objdump" -h "$exe" 2>/dev/null | grep -q '\.debug' && { echo "FAIL: korvalis.exe in the zip has debug sections"; failures=$((failures + 1)); }
# What README.txt must tell a player: how to start, where the saves live.
readme=$(unzip -p "$zip" Korvalis/README.txt | tr -d '\r')
for words in 'korvalis.exe' '%LOCALAPPDATA%\Korvalis' 'Unpack the whole Korvalis folder' 'Russian and English'; do
    grep -qF "$words" <<<"$readme" || { echo "FAIL: README.txt does not say '$words'"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
echo "zip: $(wc -l <<<"$listing") entries, all expected files present"
