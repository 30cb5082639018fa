# Sourced by the end-to-end checks: a private X server, polling, pixels and windows, and the
# clean-up of everything they started. The caller sets $shot (the screen_shot tool) first.
work=$(mktemp -d)
xvfb=
wm=
player=
pulse=
cleanup() {
    [ -n "$player" ] && kill "$player" 2>/dev/null
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/player.log" ] && sed 's/^/player: /' "$work/player.log"
    exit 1
}
# Polls a command for up to $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
pixel() { "$shot" "$work/shot.png" "$1" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
count_visible() { [ "$(visible "$1" | wc -l)" = "$2" ]; }
pixel_is() { [ "$(pixel "$1")" = "$2" ]; }
# The managed windows from bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# 0 when window $1 lies below window $2.
below() {
    stacking | tr ' ' '\n' | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" \
        '$0 == a { ia = NR } $0 == b { ib = NR } END { exit !(ia && ib && ia < ib) }'
}
alive() { kill -0 "$player" 2>/dev/null; }
ended() { ! kill -0 "$player" 2>/dev/null; }

start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    export QT_QPA_PLATFORM=xcb
}
# openbox on the private display. A loaded machine can make its start slow, and an openbox that
# died on the way is started again; its output shows when it never comes up.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
    for _ in 1 2 3; do
        openbox --sm-disable >>"$work/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 300); do
            wm_ready && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
    done
    sed 's/^/openbox: /' "$work/openbox.log"
    fail "openbox did not start"
}
# Presses Return in every window shown until the player ends, for at most 20 s; the names of
# the windows seen collect in $seen.
answer_until_end() {
    seen=
    for _ in $(seq 200); do
        alive || break
        for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            seen="$seen|$(xdotool getwindowname "$id")"
            xdotool windowfocus --sync "$id" key Return 2>/dev/null
        done
        sleep 0.1
    done
}
