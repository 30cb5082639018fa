#!/usr/bin/env bash
# Installs the data files of a build tree into a fresh prefix and checks that the guide, the icon,
# the desktop entry and the MIME type land where the designer and the desktop look for them.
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
"$check_guide" "$prefix/share/velloran/guide" >/dev/null || fail "the installed guide has faults"
echo "check_install: the data files are in place"
