#!/bin/bash
# Builds a small menu with velloran build and runs the Windows player under Wine on Xvfb with real mouse
# events: the first form appears as designed with its status bar, a click on a shape starts a
# program with its parameters and switches the page, the wheel scrolls a scroll box, a splitter
# drags, a label fades in under the pointer, a slide show fades between its pictures, closing the main form ends the player,
# Escape in a memo presses the form's cancel button, the
# login window refuses three wrong entries and lets the right user in, the Exit button ends the
# player, and a copy without a menu shows the reader's message and ends with a failure status.
# Usage: win32_player_e2e.sh VELLORAN RECORD_EXE MAKE_PLAYER_FIXTURE SCREEN_SHOT WINE_RUN
# Exits 77 (skipped) when Wine, the Windows runtime beside velloran or the recording program is
# missing.
set -u
velloran=$1 record=$2 fixture=$3 shot=$4 wine_run=$5
[ -f "$(dirname "$velloran")/velloran-win64.exe" ] || {
    echo "SKIP: velloran was configured without the Windows runtime (make check passes it)"
    exit 77
}
[ -f "$record" ] || { echo "SKIP: $record was not built (make check-windows builds it)"; exit 77; }
command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ] ||
    { echo "SKIP: wine64 is not installed (scripts/install-deps)"; exit 77; }
source "$(dirname "$0")/e2e_common.sh"
start_display
start_wm

# A Wine server that the headless tests (or an earlier run on another display) left running keeps
# a desktop without this display, and a window made under it never shows: end it, so that this
# run starts its own. Nothing else uses the prefix while the checks run this.
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$wine_run")/.." && pwd)/build/wine}
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=$(command -v wineserver64 || command -v wineserver)
[ -d "$WINEPREFIX" ] && { "$server" -k 2>/dev/null; timeout 20 "$server" -w; }

mkdir "$work/menu"
"$fixture" "$work/menu" --win32 || fail "fixture"
cp "$record" "$work/menu/record.exe" || fail "copy the recording program"
"$velloran" build "$work/menu" >/dev/null || fail "velloran build"
[ -f "$work/menu/e2e.exe" ] || fail "no Windows player was built"
grep -q "open=e2e.exe" "$work/menu/autorun.inf" || fail "autorun.inf does not start the Windows player"

run() { # EXE: the player under Wine, from its own folder
    (cd "$(dirname "$1")" && exec "$wine_run" "./$(basename "$1")") >"$work/player.log" 2>&1 &
    player=$!
}

# the first form as designed, at the screen's top-left corner, with its status bar
run "$work/menu/e2e.exe"
timeout 60 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "no main window"
wait_for 20 pixel_is 5,5 "#996633" || fail "background is $(pixel 5,5)"
[ "$(pixel 50,50)" = "#ff0000" ] || fail "red shape is $(pixel 50,50)"
[ "$(pixel 200,50)" = "#00ff00" ] || fail "green shape is $(pixel 200,50)"
[ "$(pixel 5,295)" != "#996633" ] || fail "no status bar at the bottom"

# a real click starts the program with its parameters, not through a command interpreter, and
# switches the page in the same window
main=$(visible "E2E main")
xdotool mousemove 200 50 click 1
wait_for 20 test -s "$work/menu/record.txt" || fail "the program did not run"
[ "$(tr -d '\r' <"$work/menu/record.txt")" = "$(printf 'go\ntwo words')" ] ||
    fail "the program got: $(cat "$work/menu/record.txt")"
wait_for 10 pixel_is 5,5 "#00aa00" || fail "no page switch: background is $(pixel 5,5)"
same_window() { [ "$(visible "E2E second")" = "$main" ]; }
wait_for 10 same_window || fail "the page did not switch in the same window: $(visible "E2E second")"

# the scroll box shows its top until the wheel scrolls the blue shape below into it
[ "$(pixel 40,55)" = "#ffffff" ] || fail "scroll box before scrolling: $(pixel 40,55)"
xdotool mousemove 60 50 sleep 0.5 click 5 sleep 0.3 click 5
wait_for 10 pixel_is 40,55 "#0000ff" || fail "the scroll box did not scroll: $(pixel 40,55)"
[ "$(pixel 40,45)" = "#ffffff" ] || fail "scrolled past the end: $(pixel 40,45)"

# dragging the splitter 40 to the right widens the shape aligned against it
[ "$(pixel 215,50)" = "#ffffff" ] || fail "beside the splitter before the drag: $(pixel 215,50)"
xdotool mousemove 193 50 mousedown 1 mousemove 213 50 sleep 0.3 mousemove 233 50 sleep 0.3 mouseup 1
wait_for 10 pixel_is 215,50 "#ff0000" || fail "the splitter did not drag: $(pixel 215,50)"
[ "$(pixel 233,50)" = "#000000" ] || fail "the splitter is not at the shape's new edge: $(pixel 233,50)"

# the label fades in under the pointer and out again once it has gone
ink() { # how many points of a grid over the label are not the page's background
    local points=() x y
    for y in $(seq 30 5 80); do for x in $(seq 282 3 378); do points+=("$x,$y"); done; done
    "$shot" "$work/shot.png" "${points[@]}" 2>/dev/null | grep -vc '#00aa00'
}
[ "$(ink)" = 0 ] || fail "the label shows before the pointer comes: $(ink) points"
xdotool mousemove 330 55
label_shows() { [ "$(ink)" -gt 5 ]; }
label_gone() { [ "$(ink)" = 0 ]; }
wait_for 10 label_shows || fail "the label did not fade in under the pointer: $(ink) points"
xdotool mousemove 330 97
wait_for 10 label_gone || fail "the label did not fade out: $(ink) points"

# the slide show fades between its pictures: colours between a slide and what lies under it show
empty=$(pixel 200,270)
colours=""
for i in $(seq 40); do colours="$colours $(pixel 200,270)"; sleep 0.1; done
mixed=$(tr ' ' '\n' <<<"$colours" | grep -v -e '^$' -e '#ff0000' -e '#0000ff' -e "$empty" | head -1)
[ -n "$mixed" ] || fail "no fade between the slides (saw:$colours)"
grep -q -e '#ff0000' -e '#0000ff' <<<"$colours" || fail "no slide shown (saw:$colours)"

# closing the main form ends the player
# (the window manager's close, as its close button or Alt+F4 asks)
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_for 30 ended || fail "closing the main form did not end the player"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after closing"

# Escape while the memo has the focus presses the form's cancel button, which ends the player
run "$work/menu/e2e.exe"
timeout 60 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "no main window"
wait_for 20 pixel_is 5,5 "#996633" || fail "background is $(pixel 5,5)"
xdotool mousemove 60 210 click 1
sleep 1
xdotool key Escape
wait_for 20 ended || fail "Escape in the memo did not press the cancel button"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after Escape"

# the login window: three wrong entries end the player without a form, the right one lets in
mkdir "$work/login"
"$fixture" "$work/login" --login || fail "login fixture"
"$velloran" build "$work/login" >/dev/null || fail "velloran build (login)"
enter() { # user password
    xdotool windowactivate --sync "$(visible "E2E menu" | head -1)" 2>/dev/null
    xdotool key ctrl+a type --delay 20 "$1"
    xdotool key Tab ctrl+a type --delay 20 "$2"
    xdotool key Return
}
run "$work/login/e2e.exe"
timeout 60 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no login window"
for attempt in 1 2 3; do
    wait_for 10 count_visible "E2E menu" 1 || fail "login window not alone before attempt $attempt"
    login=$(visible "E2E menu")
    enter user wrong$attempt
    wait_for 10 count_visible "E2E menu" 2 || fail "no message after wrong entry $attempt"
    for id in $(visible "E2E menu"); do
        [ "$id" = "$login" ] || { xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Return; }
    done
done
wait_for 20 ended || fail "three wrong entries did not end the player"
wait "$player"
player=
run "$work/login/e2e.exe"
timeout 60 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no login window"
enter user secret
timeout 20 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null ||
    fail "the right user was not let in"
wait_for 10 pixel_is 5,5 "#996633" || fail "main form after login: $(pixel 5,5)"
xdotool mousemove 330 265 click 1
wait_for 20 ended || fail "the Exit button did not end the player"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after Exit"

# a copy without a menu: the reader's message, the failure message, the end
cp "$(dirname "$velloran")/velloran-win64.exe" "$work/menu/bare.exe"
run "$work/menu/bare.exe"
timeout 60 xdotool search --sync --onlyvisible --name "." >/dev/null
answer_until_end
alive && fail "the copy without a menu did not end"
wait "$player"
status=$?
player=
[ "$status" = 1 ] || fail "exit status $status for a copy without a menu"
case "$seen" in *"|Error"*) ;; *) fail "no Error message box (saw: $seen)" ;; esac
echo "PASS (a copy without a menu showed: $seen)"
