#!/bin/sh
# Adds this unpacked copy of Korvalis to the current user's desktop menu: the menu entry, pointing at the
# program in this folder, and the icons go into ${XDG_DATA_HOME:-~/.local/share}. Run it again after
# moving the folder.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}

for size in 48x48 128x128 256x256 scalable; do
    mkdir -p "$data/icons/hicolor/$size/apps"
    cp "$here/icons/hicolor/$size/apps/"korvalis.* "$data/icons/hicolor/$size/apps/"
done

# The entry's Exec key: the path in double quotes, where \ " ` $ take a backslash, then every backslash
# doubled by the entry's string rules, and % written as %%.
quoted=$(printf '%s' "$here/korvalis" | sed -e 's/\\/\\\\\\\\/g' -e 's/["`$]/\\\\&/g' -e 's/%/%%/g')
mkdir -p "$data/applications"
KORVALIS_EXEC="\"$quoted\"" awk '/^Exec=/ { print "Exec=" ENVIRON["KORVALIS_EXEC"]; next } { print }' \
    "$here/korvalis.desktop" >"$data/applications/korvalis.desktop.new"
mv "$data/applications/korvalis.desktop.new" "$data/applications/korvalis.desktop"
if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$data/applications" >/dev/null 2>&1 || true
fi
echo "Korvalis is in the menu: $data/applications/korvalis.desktop"
