#!/bin/bash
# Renders every form of the demo as `velloran render` does from a plain root shell (no session,
# so no XDG_RUNTIME_DIR) and fails on anything it prints besides the images it writes; an output
# name that is a symbolic link is refused and what it points to is left alone. The private runtime
# folder made for Qt is gone afterwards, as render ends without tearing Qt down.
# Usage: render_quiet.sh VELLORAN MAKE_DEMO
set -u
velloran=$1 make_demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_demo" "$work/demo" >/dev/null || { echo "FAIL: make_demo"; exit 1; }
unset XDG_RUNTIME_DIR
mkdir "$work/tmp"
export TMPDIR=$work/tmp
for form in Main Products Media About Exit Splash; do
    env -u QT_QPA_PLATFORM "$velloran" render "$work/demo" --form "$form" -o "$work/$form.png" \
        >"$work/out" 2>&1 || { echo "FAIL: render $form"; cat "$work/out"; exit 1; }
    [ -s "$work/$form.png" ] || { echo "FAIL: no image for $form"; exit 1; }
    [ -s "$work/out" ] && { echo "FAIL: render $form printed:"; cat "$work/out"; exit 1; }
done
ln -s "$work/elsewhere.png" "$work/link.png"
if "$velloran" render "$work/demo" -o "$work/link.png" >"$work/out" 2>&1; then
    echo "FAIL: render wrote through a symbolic link"; exit 1
fi
[ -e "$work/elsewhere.png" ] && { echo "FAIL: the link's target was written"; exit 1; }
left=$(ls -A "$work/tmp")
[ -z "$left" ] || { echo "FAIL: render left behind: $left"; exit 1; }
echo "PASS"
