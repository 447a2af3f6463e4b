#!/usr/bin/env bash
# Extracts the game's Russian texts from the sources into po/korvalis.pot and brings po/en.po in step with
# it (msgmerge): a new text appears in en.po untranslated (and is shown in Russian until it is translated),
# a text that is gone from the sources is dropped. Run it after changing texts in src/.
#
#   scripts/update-po.sh           update both files
#   scripts/update-po.sh --check   only tell whether they are in step and every text is translated (exit
#                                  code 1 when not, naming the file and line of each text without English);
#                                  the test command runs it
#
# The texts are the ones marked in the sources (src/store/text.h): N_() and _() for a text, NC_() and C_()
# with a context first, P_() with the Russian forms of a count (the first two are the msgid and the
# msgid_plural; English has two forms, Russian's third stays in the code), and the templates of textf(),
# which carry their slots ("%s", "%d") as C format strings.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
keywords=(--keyword= --keyword=N_ --keyword=_ --keyword=NC_:1c,2 --keyword=C_:1c,2 --keyword=P_:1,2 --keyword=textf
          --flag=_:1:c-format --flag=C_:2:c-format --flag=P_:1:c-format --flag=P_:2:c-format --flag=textf:1:c-format)
common=(--from-code=UTF-8 --language=C++ --sort-output --package-name=Korvalis --msgid-bugs-address=
        --files-from="$work/files" "${keywords[@]}")
xgettext "${common[@]}" --add-location=file --output="$work/korvalis.pot" 2>"$work/xgettext.log" ||
  { cat "$work/xgettext.log" >&2; exit 1; }
# The header's creation date would make every run differ.
sed -i '/^"POT-Creation-Date:/d' "$work/korvalis.pot"

# Texts that are marked but need no translation, and why:
#   "Язык / Language"  the settings row names the language in both languages, so either can find it
meant_untranslated='^Язык / Language$'

if [ "${1:-}" = --check ]; then
  msgmerge --quiet --no-fuzzy-matching --sort-output po/en.po "$work/korvalis.pot" --output-file="$work/en.po"
  msgattrib --no-obsolete --sort-output "$work/en.po" --output-file="$work/en.po"
  status=0
  cmp -s "$work/korvalis.pot" po/korvalis.pot || { echo "po/korvalis.pot is not in step with the sources"; status=1; }
  cmp -s "$work/en.po" po/en.po || { echo "po/en.po is not in step with po/korvalis.pot"; status=1; }
  # Every marked text of the sources has its English, named where it is written when it has not.
  xgettext "${common[@]}" --add-location=full --output="$work/lines.pot" 2>"$work/xgettext.log" ||
    { cat "$work/xgettext.log" >&2; exit 1; }
  msgmerge --quiet --no-fuzzy-matching po/en.po "$work/lines.pot" --output-file="$work/lines.po"
  msgattrib --untranslated --no-obsolete "$work/lines.po" --output-file="$work/untranslated.po"
  msggrep --invert-match --msgid --extended-regexp --regexp="$meant_untranslated" "$work/untranslated.po" \
    --output-file="$work/missing.po"
  if grep -q '^#: ' "$work/missing.po" 2>/dev/null; then
    echo "texts without English in po/en.po:"
    awk '/^#: /{ sub(/^#: /, ""); where = (where == "" ? $0 : where " " $0); next }
         /^msgid /{ if (where != "") { text = $0; sub(/^msgid /, "", text); printf "  %s: %s\n", where, text }; where = "" }' \
      "$work/missing.po"
    status=1
  fi
  [ $status = 0 ] && echo "po/ is in step with the sources, and every marked text has its English"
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
