#!/bin/bash
# Runs built menus under Xvfb with a window manager and checks what only a real X server shows:
# a click on the full-screen backdrop leaves it below the menu and without the focus, every step
# of a form's fade-out reaches the server, and a first form that does not decode ends the player
# with the failure message instead of an empty window.
# Usage: window_e2e.sh VELLORAN MAKE_PLAYER_FIXTURE SCREEN_SHOT [SCREENSHOT.png]
set -u
velloran=$1 fixture=$2 shot=$3 keep=${4:-}
source "$(dirname "$0")/e2e_common.sh"
start_display
start_wm

build_menu() { # folder fixture-option
    mkdir "$work/$1"
    "$fixture" "$work/$1" "$2" || fail "fixture $2"
    "$velloran" build "$work/$1" >/dev/null || fail "velloran build ($2)"
}

build_menu windows --windows
"$work/windows/e2e" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "no main window"
timeout 20 xdotool search --sync --onlyvisible --name "E2E backdrop" >/dev/null ||
    fail "no backdrop"
main=$(visible "E2E main")
backdrop=$(visible "E2E backdrop")
wait_for 10 pixel_is 5,5 "#996633" || fail "main form is not on top: $(pixel 5,5)"
below "$backdrop" "$main" || fail "the backdrop starts above the menu: $(stacking)"

# a click on the backdrop: the menu stays on top and the backdrop gets no focus
xdotool mousemove 700 500 click 1
sleep 0.5
[ "$(pixel 5,5)" = "#996633" ] || fail "the backdrop came over the menu: $(pixel 5,5)"
below "$backdrop" "$main" || fail "the backdrop was raised: $(stacking)"
[ "$(xdotool getactivewindow 2>/dev/null)" != "$backdrop" ] || fail "the backdrop took the focus"
[ -n "$keep" ] && cp "$work/shot.png" "$keep"

# each step of the fade-out (255 down to 0 in steps of 25) changes the window's opacity
xprop -spy -id "$main" _NET_WM_WINDOW_OPACITY >"$work/opacity" 2>/dev/null &
spy=$!
sleep 0.3
xdotool mousemove 330 265 click 1
wait_for 20 ended || fail "the player did not end"
wait "$player"
status=$?
player=
kill "$spy" 2>/dev/null
[ "$status" = 0 ] || fail "exit status $status after Exit"
changes=$(grep -c '=' "$work/opacity")
[ "$changes" -ge 8 ] || fail "only $changes opacity values reached the server: $(cat "$work/opacity")"

# a first form that does not decode: the message, then the end, no empty window left
build_menu bad --bad-first
"$work/bad/e2e" >"$work/player.log" 2>&1 &
player=$!
answer_until_end
alive && fail "the player with a damaged first form did not end (saw: $seen)"
wait "$player"
status=$?
player=
[ "$status" = 1 ] || fail "exit status $status for a damaged first form"
case "$seen" in *"|E2E main"*) fail "a window was shown for the damaged form (saw: $seen)" ;; esac
case "$seen" in *"|Error"*) ;; *) fail "no Error message box (saw: $seen)" ;; esac
echo "PASS"
