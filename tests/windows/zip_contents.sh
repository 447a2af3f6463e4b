#!/usr/bin/env bash
# The zip a player unpacks: one folder Korvalis with the program, the pictures and texts it reads, and the
# fallback fonts with their licences.
#
#   zip_contents.sh ZIP
set -u
zip=$1
failures=0
listing=$(unzip -Z1 "$zip") || { echo "FAIL: unzip cannot read $zip"; exit 1; }
for file in korvalis.exe assets/room.png assets/badges.txt assets/questions.txt \
    assets/ending_sanitary.png assets/ending_ambulance.png assets/ending_complete.png assets/ending_failed.png \
    assets/ending_recursion.png assets/dismissal_letter.png \
    fonts/NotoSans-Regular.ttf fonts/NotoSans-Bold.ttf fonts/NotoSansMono-Bold.ttf \
    fonts/DejaVuSans.ttf fonts/DejaVuSans-Bold.ttf fonts/DejaVuSansMono-Bold.ttf \
    fonts/LICENSE-NotoSans.txt fonts/LICENSE-NotoSansMono.txt fonts/LICENSE-DejaVu.txt; do
    grep -qx "Korvalis/$file" <<<"$listing" || { echo "FAIL: Korvalis/$file is missing"; failures=$((failures + 1)); }
done
outside=$(grep -v '^Korvalis/' <<<"$listing")
[ -z "$outside" ] || { echo "FAIL: files outside Korvalis/: $outside"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "zip: $(wc -l <<<"$listing") entries, all expected files present"
