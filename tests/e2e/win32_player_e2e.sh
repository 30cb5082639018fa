#!/bin/bash
# Builds a small menu with velloran build and runs the Windows player under Wine on Xvfb with real mouse
# events: the first form appears as designed with its status bar, a click on a shape starts a
# program with its parameters and switches the page, closing the main form ends the player, the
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

# closing the main form ends the player
# (the window manager's close, as its close button or Alt+F4 asks)
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+F4
wait_for 30 ended || fail "closing the main form did not end the player"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after closing"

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
