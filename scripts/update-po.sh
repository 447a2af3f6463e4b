#!/usr/bin/env bash
# Extracts the game's Russian texts from the sources into po/korvalis.pot and brings po/en.po in step with
# it (msgmerge): a new text appears in en.po untranslated (and is shown in Russian until it is translated),
# a text that is gone from the sources is dropped. Run it after changing texts in src/.
#
#   scripts/update-po.sh           update both files
#   scripts/update-po.sh --check   only tell whether they are in step (exit code 1 when not)
#
# Every string literal of the sources that holds a Cyrillic letter is a text the player may read; the
# templates of textf() carry their slots ("%s", "%d") as C format strings, and those of countf() have
# plural forms in English.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
common=(--from-code=UTF-8 --language=C++ --add-location=file --sort-output --package-name=Korvalis
        --msgid-bugs-address= --files-from="$work/files")
# xgettext gives no plural forms to strings it extracts with --extract-all, so countf()'s templates are
# extracted first, alone, and kept out of the second run.
xgettext "${common[@]}" --keyword= --keyword=countf:1,1 --flag=countf:1:c-format \
  --output="$work/plural.pot" 2>"$work/xgettext.log" || { cat "$work/xgettext.log" >&2; exit 1; }
xgettext "${common[@]}" --extract-all --keyword=textf --flag=textf:1:c-format --exclude-file="$work/plural.pot" \
  --output="$work/rest.pot" 2>"$work/xgettext.log" || { cat "$work/xgettext.log" >&2; exit 1; }
msgcat --use-first --sort-output "$work/plural.pot" "$work/rest.pot" --output-file="$work/all.pot"
msggrep --msgid --extended-regexp --regexp='[АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя]' \
  --sort-output "$work/all.pot" --output-file="$work/korvalis.pot"
# The header's creation date would make every run differ.
sed -i '/^"POT-Creation-Date:/d' "$work/korvalis.pot"

if [ "${1:-}" = --check ]; then
  msgmerge --quiet --no-fuzzy-matching --sort-output po/en.po "$work/korvalis.pot" --output-file="$work/en.po"
  msgattrib --no-obsolete --sort-output "$work/en.po" --output-file="$work/en.po"
  status=0
  cmp -s "$work/korvalis.pot" po/korvalis.pot || { echo "po/korvalis.pot is not in step with the sources"; status=1; }
  cmp -s "$work/en.po" po/en.po || { echo "po/en.po is not in step with po/korvalis.pot"; status=1; }
  [ $status = 0 ] && echo "po/ is in step with the sources"
  exit $status
fi

cp "$work/korvalis.pot" po/korvalis.pot
if [ -f po/en.po ]; then
  msgmerge --quiet --no-fuzzy-matching --sort-output --update --backup=off po/en.po po/korvalis.pot
  # Texts gone from the sources are dropped rather than kept as obsolete entries.
  msgattrib --no-obsolete --sort-output po/en.po --output-file=po/en.po
else
  echo "po/en.po is missing" >&2; exit 1
fi
msgfmt --check-format --statistics -o /dev/null po/en.po
