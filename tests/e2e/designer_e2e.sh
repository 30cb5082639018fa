#!/bin/bash
# Drives the real designer with real input under Xvfb and a window manager: opens a project from
# the command line, selects an object with a click, drags it, moves and resizes it with
# Ctrl+arrow and Shift+arrow, adds a form and moves it up, saves; the file then holds exactly
# those changes with every other form's body byte for byte as before, undoing every step and
# saving gives the original file back, and the saved project opens again. Then the property
# sheet: a caption and a width typed into the button's rows with the keyboard are saved,
# undoing them saves the old values again, and a font colour picked in the colour dialog is
# saved. Started without a project, the designer offers it in the recent projects dialog.
# Usage: designer_e2e.sh VELLORAN MAKE_PLAYER_FIXTURE SCREEN_SHOT [SCREENSHOT.png]
set -u
velloran=$1 fixture=$2 shot=$3 keep=${4:-}
source "$(dirname "$0")/e2e_common.sh"
start_display
start_wm
# the designer's settings go to the work folder, not the user's
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

mkdir "$work/p"
"$fixture" "$work/p" || fail "fixture"
cp "$work/p/autorun.vlrprj" "$work/original.vlrprj"
file="$work/p/autorun.vlrprj"

"$velloran" "$work/p" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no designer"
# Main's red shape lies at (20, 20) of the surface's content
red() { pixel '#ff0000' | grep -v none; }
wait_for 20 red >/dev/null || fail "the red shape is not on the screen"
IFS=, read -r rx ry <<<"$(red)"
ox=$((rx - 20)) oy=$((ry - 20))

# a click selects, a drag moves by whole grid steps (8 pixels, snapping on by default)
xdotool mousemove $((ox + 70)) $((oy + 50)) click 1
sleep 0.3
xdotool mousemove $((ox + 70)) $((oy + 50)) mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove $((ox + 70 + step * 6)) $((oy + 50 + step * 4))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
xdotool key ctrl+Right
xdotool key shift+Down
sleep 0.3
# a click on the empty form drops the selection and its marks, and changes nothing
xdotool mousemove $((ox + 330)) $((oy + 180)) click 1
sleep 0.3
moved() { [ "$(red)" = "$((ox + 45)),$((oy + 36))" ]; }
wait_for 5 moved || fail "the shape is at $(red), not at $((ox + 45)),$((oy + 36))"
[ -n "$keep" ] && cp "$work/shot.png" "$keep"

# a new form, one place up, then saved
xdotool key ctrl+alt+p
sleep 0.5
xdotool key alt+o
sleep 0.3
xdotool key u
sleep 0.3
xdotool key ctrl+s
saved() { ! cmp -s "$file" "$work/original.vlrprj"; }
wait_for 10 saved || fail "nothing was saved"
sleep 0.3
cp "$file" "$work/saved.vlrprj"

python3 - "$work/original.vlrprj" "$work/saved.vlrprj" "$velloran" <<'PY' || fail "the saved project"
import json, subprocess, sys
original, saved, velloran = sys.argv[1:4]
def dump(path, bodies):
    args = [velloran, "dump", path] + (["--bodies"] if bodies else [])
    return json.loads(subprocess.run(args, check=True, capture_output=True).stdout)
def bodies(path):
    data = open(path, "rb").read()
    return {f["FormName"]: data[f["Position"]:f["Position"] + f["Length"]] for f in dump(path, False)["Forms"]}
names = [f["FormName"] for f in dump(saved, False)["Forms"]]
assert names == ["Main", "Second", "Form1", "Backdrop"], names
before, after = bodies(original), bodies(saved)
for name in ("Second", "Backdrop"):
    assert before[name] == after[name], name + " changed"
def objects(path):
    form = [f for f in dump(path, True)["Forms"] if f["FormName"] == "Main"][0]
    return {o["ObjectName"]: o for o in form["Body"]["PanelObject"]["Objects"]}
old, new = objects(original), objects(saved)
red = {k: new["Red"][k] for k in ("Left", "Top", "Width", "Height")}
assert red == {"Left": 45, "Top": 36, "Width": 100, "Height": 61}, red
for name in old:
    if name != "Red":
        assert old[name] == new[name], name + " changed"
    else:
        for key in old[name]:
            if key not in red:
                assert old[name][key] == new[name][key], "Red's " + key
PY

# every step undone and saved again: the original bytes
for _ in 1 2 3 4 5 6 7 8; do
    xdotool key ctrl+z
    sleep 0.15
done
xdotool key ctrl+s
back() { cmp -s "$file" "$work/original.vlrprj"; }
wait_for 10 back || fail "undoing everything and saving does not give the original file"

xdotool key ctrl+alt+e
wait_for 10 ended || fail "the designer did not end"
player=

# the saved project opens again with the shape where it was left
cp "$work/saved.vlrprj" "$file"
"$velloran" "$file" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no designer"
wait_for 20 moved || fail "reopened, the shape is at $(red)"

# the sheet: the button selected on the surface, F4, a caption typed over the old one, then the
# width sixteen rows further down, both committed with Enter
button() {
    "$velloran" dump "$file" --bodies | python3 -c '
import json, sys
form = [f for f in json.load(sys.stdin)["Forms"] if f["FormName"] == "Main"][0]
o = [o for o in form["Body"]["PanelObject"]["Objects"] if o["ObjectName"] == "Exit"][0]
print(o["Record"]["Caption"], o["Left"], o["Top"], o["Width"], o["Height"])'
}
read -r caption bx by bw bh <<<"$(button)"
[ "$caption $bw" = "Exit 100" ] || fail "the fixture's button is '$caption' $bw wide"
xdotool mousemove $((ox + bx + bw / 2)) $((oy + by + bh / 2)) click 1
sleep 0.3
xdotool key F4
sleep 0.3
xdotool key Down
xdotool type --delay 30 "Leave"
xdotool key Return
sleep 0.2
for _ in $(seq 16); do xdotool key Down; done
xdotool type --delay 30 "140"
xdotool key Return
sleep 0.3
cp "$file" "$work/before-sheet.vlrprj"
xdotool key ctrl+s
sheet_saved() { ! cmp -s "$file" "$work/before-sheet.vlrprj"; }
wait_for 10 sheet_saved || fail "the sheet's edits were not saved"
sleep 0.3
read -r caption _ _ bw _ <<<"$(button)"
[ "$caption $bw" = "Leave 140" ] || fail "saved from the sheet: '$caption' $bw wide"
# one undo step each
xdotool key ctrl+z
sleep 0.15
xdotool key ctrl+z
sleep 0.15
cp "$file" "$work/after-sheet.vlrprj"
xdotool key ctrl+s
undone_saved() { ! cmp -s "$file" "$work/after-sheet.vlrprj"; }
wait_for 10 undone_saved || fail "the undone edits were not saved"
sleep 0.3
read -r caption _ _ bw _ <<<"$(button)"
[ "$caption $bw" = "Exit 100" ] || fail "undone in the sheet: '$caption' $bw wide"
# a colour picked for the font: fourteen rows up, Ctrl+Enter opens the colour dialog, "r" finds
# Red in its list
for _ in $(seq 14); do xdotool key Up; done
xdotool key ctrl+Return
timeout 10 xdotool search --sync --onlyvisible --name "^Select Color$" >/dev/null ||
    fail "no colour dialog"
xdotool key r
sleep 0.2
xdotool key Return
sleep 0.3
cp "$file" "$work/before-colour.vlrprj"
xdotool key ctrl+s
colour_saved() { ! cmp -s "$file" "$work/before-colour.vlrprj"; }
wait_for 10 colour_saved || fail "the picked colour was not saved"
colour=$("$velloran" dump "$file" --bodies | python3 -c '
import json, sys
form = [f for f in json.load(sys.stdin)["Forms"] if f["FormName"] == "Main"][0]
print([o for o in form["Body"]["PanelObject"]["Objects"] if o["ObjectName"] == "Exit"][0]["Record"]["Font"]["Color"])')
[ "$colour" = 255 ] || fail "the button's font colour is $colour, not red"

xdotool key ctrl+alt+e
wait_for 10 ended || fail "the reopened designer did not end"

# started without a project, the designer offers the project saved last; Return opens it
"$velloran" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "^Velloran$" >/dev/null ||
    fail "no recent projects dialog"
xdotool key Return
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null ||
    fail "the recent project did not open"
wait_for 20 moved || fail "opened from the recent list, the shape is at $(red)"
echo "designer end to end: ok"
