#!/bin/sh
# Adds this unpacked copy of Korvalis to the current user's desktop menu: the menu entry, pointing at the
# program in this folder, and the icons go into ${XDG_DATA_HOME:-~/.local/share}. Run it again after
# moving the folder.
#
#   ./install-menu-entry.sh            adds the entry and the four icons
#   ./install-menu-entry.sh --remove   removes exactly those files again (the saves stay)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-}
case "$data" in
    /*) ;;
    *) data=$HOME/.local/share ;;  # unset, empty or relative: the default, as the XDG rules say
esac
sizes="48x48 128x128 256x256 scalable"

refresh_menu() {
    if command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database "$data/applications" >/dev/null 2>&1 || true
    fi
}

case "${1:-}" in
    --remove)
        rm -f "$data/applications/korvalis.desktop"
        for size in $sizes; do
            rm -f "$data/icons/hicolor/$size/apps/korvalis.png" "$data/icons/hicolor/$size/apps/korvalis.svg"
        done
        refresh_menu
        echo "Korvalis is no longer in the menu (the saves in $data/Korvalis stay)."
        exit 0
        ;;
    "") ;;
    *)
        echo "usage: $0 [--remove]" >&2
        exit 2
        ;;
esac

for size in $sizes; do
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
refresh_menu
echo "Korvalis is in the menu: $data/applications/korvalis.desktop"
