#!/usr/bin/env bash
# The catalog check fails on a label changed in the code without po/, naming the file and line where it is
# written: a copy of the sources gets one changed label and one new text, and the check must name both.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$source_dir/po" "$source_dir/scripts" "$work/"
file=src/ui/room.cpp
line=$(grep -n 'N_("Настройки")' "$work/$file" | head -1 | cut -d: -f1)
[ -n "$line" ] || { echo "the planted label's line is not in $file any more"; exit 1; }
sed -i "${line}s/N_(\"Настройки\")/N_(\"Настройки комнаты\")/" "$work/$file"
printf '\nconst char* kPlanted = N_("Совсем новый текст");\n' >>"$work/src/ui/toolkit.cpp"
planted=$(wc -l <"$work/src/ui/toolkit.cpp")
status=0
output=$(bash "$work/scripts/update-po.sh" --check 2>&1) || status=$?
echo "$output"
[ $status = 1 ] || { echo "the check passed with an untranslated label"; exit 1; }
grep -qF "$file:$line: \"Настройки комнаты\"" <<<"$output" || { echo "the changed label is not named at $file:$line"; exit 1; }
grep -qF "src/ui/toolkit.cpp:$planted: \"Совсем новый текст\"" <<<"$output" || { echo "the new text is not named"; exit 1; }
echo "the check names both texts"
