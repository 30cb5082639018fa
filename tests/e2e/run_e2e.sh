#!/bin/bash
# Run from the real designer under Xvfb and a window manager: the designer builds the open
# project into its player and starts it; the player's window comes up; clicking its Exit button
# ends the player, which hands the focus back, so the designer is the active window again and on
# top, even though another window had the focus after it.
# Usage: run_e2e.sh VELLORAN MAKE_PLAYER_FIXTURE SCREEN_SHOT
set -u
velloran=$1 fixture=$2 shot=$3
source "$(dirname "$0")/e2e_common.sh"
other=
built=
stop_extra() {
    [ -n "$other" ] && kill "$other" 2>/dev/null
    [ -n "$built" ] && kill "$built" 2>/dev/null
    cleanup
}
trap stop_extra EXIT
start_display
start_wm
# the designer's settings go to the work folder, not the user's
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

mkdir "$work/p"
"$fixture" "$work/p" || fail "fixture"
"$velloran" "$work/p" >"$work/player.log" 2>&1 &
player=$!
designer=$(timeout 20 xdotool search --sync --onlyvisible --name "E2E menu - Velloran" | head -1)
[ -n "$designer" ] || fail "no designer"
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
xdotool windowactivate "$designer" 2>/dev/null
wait_for 10 active_is "$designer" || fail "the designer did not take the focus"

# Run: the player is built beside the project and its first form shows
xdotool key F9
menu=$(timeout 30 xdotool search --sync --onlyvisible --name "E2E main" | head -1)
[ -n "$menu" ] || fail "the player's window did not appear"
[ -x "$work/p/e2e" ] || fail "no player was built: $(ls "$work/p")"
built=$(xdotool getwindowpid "$menu" 2>/dev/null)
[ -n "$built" ] && [ "$built" != "$player" ] || fail "the menu is not a process of its own"
kill -0 "$player" || fail "the designer ended with the run"

# another window takes the focus, then the player again: were the focus to fall back to the
# previous window, it would not be the designer
xmessage -name other -title "Other window" "other" >/dev/null 2>&1 &
other=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "Other window" | head -1)
[ -n "$window" ] || fail "no other window"
xdotool windowactivate "$window" 2>/dev/null
wait_for 10 active_is "$window" || fail "the other window did not take the focus"
xdotool windowactivate "$menu" 2>/dev/null
wait_for 10 active_is "$menu" || fail "the menu did not take the focus"

# the menu's Exit button at (280, 250) of its borderless form, 100 by 30
xdotool mousemove --window "$menu" 330 265 click 1
gone() { ! kill -0 "$built" 2>/dev/null; }
wait_for 20 gone || fail "the player did not end"
built=
wait_for 10 active_is "$designer" ||
    fail "the active window is '$(xdotool getactivewindow getwindowname 2>/dev/null)', not the designer"
below "$window" "$designer" || fail "the designer is not above the other window: $(stacking)"
kill -0 "$player" || fail "the designer ended"
echo "run end to end: ok"
