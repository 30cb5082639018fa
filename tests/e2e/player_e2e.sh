#!/bin/bash
# Builds a small menu, runs the player under Xvfb and drives it with real mouse and key events:
# the first form appears as designed, a click runs a program and switches the page, the new page
# shows page 1 of its PDF and plays its media, the Exit button ends the player cleanly, the
# login lets the right user in and ends the player after three wrong entries, and a damaged
# player block ends with the failure message.
# Usage: player_e2e.sh VELLORAN MAKE_PLAYER_FIXTURE SCREEN_SHOT
set -u
velloran=$1 fixture=$2 shot=$3
source "$(dirname "$0")/e2e_common.sh"
start_display

# a sound server with a null sink, as a machine with a sound card has one
if command -v pulseaudio >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -F /dev/null --log-target=file:"$work/pulse.log" --load=module-null-sink \
        --load="module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" &
    pulse=$!
    wait_for 10 test -S "$work/pulse.sock" && export PULSE_SERVER="unix:$work/pulse.sock"
fi

mkdir "$work/menu"
"$fixture" "$work/menu" || fail "fixture"
cat >"$work/menu/record.sh" <<'SCRIPT'
#!/bin/sh
echo "$@" > "$(dirname "$0")/clicked.txt"
SCRIPT
chmod +x "$work/menu/record.sh"
"$velloran" build "$work/menu" >/dev/null || fail "velloran build"
[ -x "$work/menu/e2e" ] || fail "no Linux player was built"
grep -q "exec ./'e2e'" "$work/menu/autorun.sh" || fail "autorun.sh does not start the Linux player"
grep -q "open=e2e.exe" "$work/menu/autorun.inf" || fail "autorun.inf has no open key"
for module in multimedia pdf web; do
    [ -f "$work/menu/velloran-$module.so" ] || fail "velloran-$module.so was not put beside the player"
done

# the first form, as designed, at the screen's top-left corner
"$work/menu/e2e" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "no main window"
wait_for 10 pixel_is 5,5 "#996633" || fail "background is $(pixel 5,5)"
[ "$(pixel 50,50)" = "#ff0000" ] || fail "red shape is $(pixel 50,50)"
[ "$(pixel 200,50)" = "#00ff00" ] || fail "green shape is $(pixel 200,50)"

# a message, then a picture set into an image object
xdotool mousemove 200 130 click 1
wait_for 10 count_visible "E2E menu" 1 || fail "no message box"
xdotool windowfocus --sync "$(visible "E2E menu")" key Return
wait_for 10 pixel_is 50,130 "#0000ff" || fail "no picture set: $(pixel 50,130)"

# a real click runs the program with its parameter and switches the page in the same window
xdotool mousemove 200 50 click 1
wait_for 10 grep -qx go "$work/menu/clicked.txt" || fail "the program did not run"
wait_for 10 pixel_is 5,5 "#00aa00" || fail "no page switch: background is $(pixel 5,5)"
xdotool search --onlyvisible --name "E2E second" >/dev/null || fail "caption did not change"
# page 1 of the PDF: its upper half is red
wait_for 20 pixel_is 100,150 "#ff0000" || fail "no PDF page: $(pixel 100,150)"

# the Exit button ends the player cleanly
xdotool mousemove 330 265 click 1
wait_for 20 bash -c "! kill -0 $player 2>/dev/null" || fail "the player did not end"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after Exit"

# the login: three wrong entries end the player without a form, the right one lets the user in
mkdir "$work/login"
"$fixture" "$work/login" --login || fail "login fixture"
"$velloran" build "$work/login" >/dev/null || fail "velloran build (login)"
enter() { # user password
    local login
    login=$(visible "E2E menu" | head -1)
    xdotool windowfocus --sync "$login"
    xdotool key ctrl+a type --delay 10 "$1"
    xdotool key Tab ctrl+a type --delay 10 "$2"
    xdotool key Return
}
"$work/login/e2e" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no login window"
for attempt in 1 2 3; do
    wait_for 10 count_visible "E2E menu" 1 || fail "login window not alone before attempt $attempt"
    login=$(visible "E2E menu")
    enter user wrong$attempt
    wait_for 10 count_visible "E2E menu" 2 || fail "no message after wrong entry $attempt"
    for id in $(visible "E2E menu"); do
        [ "$id" = "$login" ] || xdotool windowfocus --sync "$id" key Return
    done
done
wait_for 20 bash -c "! kill -0 $player 2>/dev/null" || fail "three wrong entries did not end the player"
wait "$player"
status=$?
player=
[ "$status" = 0 ] || fail "exit status $status after a refused login"

"$work/login/e2e" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no login window"
enter "us er" secret
timeout 20 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "the right user was not let in"
wait_for 10 pixel_is 5,5 "#996633" || fail "main form after login: $(pixel 5,5)"
xdotool mousemove 330 265 click 1
wait_for 20 bash -c "! kill -0 $player 2>/dev/null" || fail "the player did not end after login"
wait "$player"
player=

# a damaged player block: the messages, then the end
cp "$work/menu/e2e" "$work/menu/broken"
truncate -s -4 "$work/menu/broken"
"$work/menu/broken" >"$work/player.log" 2>&1 &
player=$!
answer_until_end
alive && fail "the damaged player did not end"
wait "$player"
status=$?
player=
[ "$status" = 1 ] || fail "exit status $status for a damaged player"
case "$seen" in *"|Error"*) ;; *) fail "no Error message box (saw: $seen)" ;; esac
echo "PASS"
