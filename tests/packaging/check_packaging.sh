#!/usr/bin/env bash
# Checks the desktop entry, its icon and the MIME type in a packaging folder: all validate, the
# database tool accepts the type with its glob and magic, and the entry opens the type the folder
# defines.
set -euo pipefail

folder=${1:?usage: check_packaging.sh PACKAGING_FOLDER SCHEMA}
schema=${2:?usage: check_packaging.sh PACKAGING_FOLDER SCHEMA}
desktop=$folder/velloran.desktop
mime=$folder/velloran-project.xml
type=application/x-velloran-project

fail() { echo "check_packaging: $*" >&2; exit 1; }

# hints count: a menu entry shown twice is a fault too
out=$(desktop-file-validate "$desktop" 2>&1) || fail "$desktop does not validate: $out"
[[ -z "$out" ]] || fail "$desktop: $out"

out=$(xmllint --noout --relaxng "$schema" "$mime" 2>&1) || fail "$mime does not validate: $out"

grep -qx "MimeType=$type;" "$desktop" || fail "$desktop does not name $type"
grep -qx 'Exec=velloran %f' "$desktop" || fail "$desktop does not hand over the file"

# the icon the entry names: an SVG that parses, square, drawn in the SVG namespace
icon=$folder/$(sed -n 's/^Icon=//p' "$desktop").svg
[[ -f "$icon" ]] || fail "no icon $icon for the entry"
out=$(xmllint --noout "$icon" 2>&1) || fail "$icon does not parse: $out"
root=$(xmllint --xpath 'concat(namespace-uri(/*), " ", local-name(/*))' "$icon")
[[ "$root" == "http://www.w3.org/2000/svg svg" ]] || fail "$icon is not an SVG: $root"
read -r _ _ width height <<<"$(xmllint --xpath 'string(/*/@viewBox)' "$icon")"
[[ -n "$width" && "$width" == "$height" ]] || fail "$icon is not square: $width x $height"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$mime" "$tmp/mime/packages/"
# the tool warns on stderr about what it skips; any warning is a fault here
warnings=$(XDG_DATA_HOME=$tmp XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>&1 >/dev/null) || fail "update-mime-database failed: $warnings"
[[ -z "$warnings" ]] || fail "update-mime-database: $warnings"
grep -q ":$type:\*\.vlrprj$" "$tmp/mime/globs2" || fail "no *.vlrprj glob for $type"
grep -qa "$type" "$tmp/mime/magic" || fail "no magic for $type"
echo "check_packaging: $folder is fine"
