#!/bin/bash
# Takes the user guide's pictures from the real program under a private Xvfb with openbox: the
# designer with the demo project open, and the demo's menu as Run starts it.
# Usage: tools/guide_screenshots.sh BUILD_DIR [OUT_DIR]   (OUT_DIR: docs/guide/images)
set -u
build=${1:?usage: guide_screenshots.sh BUILD_DIR [OUT_DIR]}
here=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$here/docs/guide/images}
velloran=$build/velloran shot=$build/tools/screen_shot
[ -x "$velloran" ] && [ -x "$shot" ] || { echo "build velloran and screen_shot in $build first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "guide_screenshots: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1100x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$out"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

cp -r "$here/examples/demo" "$work/demo"
"$velloran" "$work/demo" >/dev/null 2>&1 &
pids+=($!)
designer=$(timeout 30 xdotool search --sync --onlyvisible --name " - Velloran" | head -1)
[ -n "$designer" ] || fail "no designer window"
sleep 3
"$shot" "$out/designer.png" || fail "no picture of the designer"

# Run: the menu as the author's users see it
xdotool windowactivate --sync "$designer" key F9
sleep 6
"$shot" "$out/running-menu.png" || fail "no picture of the running menu"
menu=$(xdotool getactivewindow 2>/dev/null)
[ -n "$menu" ] && [ "$menu" != "$designer" ] && pids+=("$(xdotool getwindowpid "$menu")")
echo "guide_screenshots: pictures in $out"
