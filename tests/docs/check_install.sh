#!/usr/bin/env bash
# Installs the data files of a build tree into a fresh prefix and checks that the guide, the icon,
# the desktop entry, the MIME type and the starter templates land where the designer and the
# desktop look for them.
set -euo pipefail

build=${1:?usage: check_install.sh BUILD_DIR CHECK_GUIDE}
check_guide=${2:?usage: check_install.sh BUILD_DIR CHECK_GUIDE}
fail() { echo "check_install: $*" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --component data >/dev/null

for file in share/velloran/guide/index.html share/velloran/guide/guide.css \
            share/icons/hicolor/scalable/apps/velloran.svg \
            share/applications/velloran.desktop share/mime/packages/velloran-project.xml; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
# the starter templates: the same files the build wrote beside the program
templates=share/velloran/templates
for file in "Forms/Main Menu" "Forms/Gallery" "Objects/Buttons/Exit Button" \
            "Objects/Media/Slide Show"; do
  [[ -f "$prefix/$templates/$file" ]] || fail "$templates/$file is not installed"
done
diff -r "$build/Templates" "$prefix/$templates" >/dev/null ||
  fail "the installed templates differ from the build's"
"$check_guide" "$prefix/share/velloran/guide" >/dev/null || fail "the installed guide has faults"
echo "check_install: the data files are in place"
