#!/bin/bash
# Drives the real designer under Xvfb and a window manager through the clipboard, the template
# pages and the action editor: copies a shape and pastes it onto a new form, drags an object
# template from the sidebar onto the surface, gives it an action list in the action editor (run a
# file with a parameter, go to a page), loads a form template into another new form and saves.
# The saved project holds each of these; built into its player, a click on the dropped button
# runs the file and switches the page.
# Usage: templates_e2e.sh VELLORAN MAKE_PLAYER_FIXTURE SCREEN_SHOT
set -u
velloran=$1 fixture=$2 shot=$3
source "$(dirname "$0")/e2e_common.sh"
start_display
start_wm
# the designer's settings and the user's own templates go to the work folder
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
templates="$(dirname "$velloran")/Templates"
[ -f "$templates/Objects/Buttons/Pill Button" ] || fail "no starter templates in $templates"

mkdir "$work/p"
"$fixture" "$work/p" || fail "fixture"
cat >"$work/p/record.sh" <<'SCRIPT'
#!/bin/sh
echo "$@" > "$(dirname "$0")/clicked.txt"
SCRIPT
chmod +x "$work/p/record.sh"
file="$work/p/autorun.vlrprj"
cp "$file" "$work/original.vlrprj"

# A colour of one template's picture that no other picture on its page has, most pixels first:
# where it shows on the screen, that template's picture is.
colour_of() { # template, the other templates of its page...
    python3 - "$@" <<'PY'
import collections, struct, sys
def pixels(path):
    data = open(path, "rb").read()
    bmp = data[struct.unpack_from("<I", data, 4)[0]:]
    start = struct.unpack_from("<I", bmp, 10)[0]
    width, height = struct.unpack_from("<ii", bmp, 18)
    depth = struct.unpack_from("<H", bmp, 28)[0] // 8
    stride = (width * depth + 3) // 4 * 4
    for y in range(abs(height)):
        row = bmp[start + y * stride:start + y * stride + width * depth]
        for x in range(width):
            b, g, r = row[x * depth:x * depth + 3]
            yield "#%02x%02x%02x" % (r, g, b)
mine = collections.Counter(pixels(sys.argv[1]))
others = set()
for path in sys.argv[2:]:
    others.update(pixels(path))
unique = [c for c, n in mine.most_common() if c not in others and c != "#ffffff"]
print(unique[0] if unique else "none")
PY
}
# The screen point where the template's picture shows.
find_template() { # template, the other templates of its page...
    local colour
    colour=$(colour_of "$@")
    [ "$colour" != none ] || return 1
    pixel "$colour" | grep -v none
}
template_at() { # output variable, template, others...
    local out=$1 at
    shift
    wait_for 10 find_template "$@" >/dev/null || return 1
    at=$(find_template "$@")
    printf -v "$out" '%s' "$at"
}
dump_json() { "$velloran" dump "$file" --bodies; }

"$velloran" "$work/p" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E menu" >/dev/null || fail "no designer"
# Main's red shape lies at (20, 20) of the surface's content
red() { pixel '#ff0000' | grep -v none; }
wait_for 20 red >/dev/null || fail "the red shape is not on the screen"
IFS=, read -r rx ry <<<"$(red)"
ox=$((rx - 20)) oy=$((ry - 20))

# the red shape copied
xdotool mousemove $((ox + 70)) $((oy + 50)) click 1
sleep 0.3
xdotool key ctrl+c

# the sidebar's Objects page; the first group, Buttons, shows its pictures
xdotool mousemove 98 97 click 1
buttons=("$templates/Objects/Buttons"/*)
others=()
for t in "${buttons[@]}"; do [ "$t" != "$templates/Objects/Buttons/Pill Button" ] && others+=("$t"); done
template_at pill "$templates/Objects/Buttons/Pill Button" "${others[@]}" ||
    fail "the Pill Button's picture is not on the Objects page"
IFS=, read -r px py <<<"$pill"
# dragged onto Main's free lower left, where it lands on the grid at (24, 192)
xdotool mousemove "$px" "$py" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((px + (ox + 24 - px) * step / 10)) $((py + (oy + 192 - py) * step / 10))
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
# the first change marks the project edited in the window's caption
edited() { xdotool search --onlyvisible --name '^E2E menu\* - ' >/dev/null 2>&1; }
wait_for 10 edited || fail "nothing was dropped"
sleep 0.3

# the dropped shape is selected: its OnClick row, three above the sheet's last, opens the action
# editor; a file run with a parameter, then a page switch picked with the keyboard
xdotool key F4
sleep 0.3
xdotool key ctrl+End Up Up Up
sleep 0.2
xdotool key ctrl+Return
editor=$(timeout 10 xdotool search --sync --onlyvisible --name "^Actions \(OnClick\)$" | head -1)
[ -n "$editor" ] || fail "no action editor"
# the list's rows, 19 pixels apart below its header, are white until selected; Add... clicks
# on a timer, so the keys wait for its row
eval "$(xdotool mousemove --window "$editor" 0 0 getmouselocation --shell)"
ex=$X ey=$Y
xdotool mousemove 1000 700
row_white() { [ "$(pixel $((ex + 300)),$((ey + 42 + 19 * $1)))" = "#ffffff" ]; }
row_selected() { ! row_white "$1"; }
xdotool key alt+a
wait_for 10 row_selected 0 || fail "Add... made no row"
xdotool key Tab Tab
xdotool type --delay 20 '\record.sh'
xdotool key Tab Tab
xdotool type --delay 20 'go'
# a click on the list's empty part gives it the keys back, with no row selected
xdotool mousemove --window "$editor" 100 200 click 1
wait_for 10 row_white 0 || fail "the first row stayed selected"
xdotool key alt+a
wait_for 10 row_selected 1 || fail "Add... made no second row"
xdotool key Tab G Tab S
sleep 0.2
xdotool key alt+o
closed() { ! xdotool search --onlyvisible --name "^Actions \(OnClick\)$" >/dev/null 2>&1; }
wait_for 10 closed || fail "the action editor did not close"

# a new form takes the copied shape
xdotool key ctrl+alt+p
sleep 0.5
xdotool key ctrl+v
sleep 0.3

# another new form loads the Main Menu form template from the Forms page's context menu
xdotool key ctrl+alt+p
sleep 0.5
xdotool mousemove 161 97 click 1
forms=("$templates/Forms"/*)
others=()
for t in "${forms[@]}"; do [ "$t" != "$templates/Forms/Main Menu" ] && others+=("$t"); done
template_at menu "$templates/Forms/Main Menu" "${others[@]}" ||
    fail "the Main Menu's picture is not on the Forms page"
IFS=, read -r mx my <<<"$menu"
xdotool mousemove "$mx" "$my" click 1
windows() { xdotool search --onlyvisible --class velloran 2>/dev/null | wc -l; }
before=$(windows)
xdotool click 3
menu_up() { [ "$(windows)" -gt "$before" ]; }
wait_for 10 menu_up || fail "no context menu"
xdotool key Down Return
confirm=$(timeout 10 xdotool search --sync --onlyvisible --name "^Confirm$" | head -1)
[ -n "$confirm" ] || fail "loading a template asked nothing"
xdotool key alt+y
answered() { ! xdotool search --onlyvisible --name "^Confirm$" >/dev/null 2>&1; }
wait_for 10 answered || fail "the question stayed"
sleep 0.3

xdotool key ctrl+s
saved() { ! cmp -s "$file" "$work/original.vlrprj"; }
wait_for 10 saved || fail "nothing was saved"
sleep 0.5
dump_json >"$work/saved.json" || fail "the saved project does not dump"
python3 - "$work/saved.json" <<'PY' || fail "the saved project"
import json, sys
forms = {f["FormName"]: f for f in json.load(open(sys.argv[1]))["Forms"]}
assert list(forms) == ["Main", "Second", "Backdrop", "Form1", "Form2"], list(forms)
def objects(name):
    return {o["ObjectName"]: o for o in forms[name]["Body"]["PanelObject"]["Objects"]}
main = objects("Main")
pills = [o for o in main.values() if o["ObjectType"] == "otShape" and o["Record"]["Caption"] == "Install"]
assert len(pills) == 1, sorted(main)
pill = pills[0]
assert (pill["Left"], pill["Top"]) == (24, 192), (pill["Left"], pill["Top"])
clicks = [(a["Command"], a["Param1"], a["Param2"]) for a in pill["OnClickActions"]]
assert clicks == [("ctOpenRunFile", "\\record.sh", "go"), ("ctGoToPage", "Second", "")], clicks
pasted = objects("Form1")
assert list(pasted) == ["Red"], list(pasted)
assert pasted["Red"]["Record"] == main["Red"]["Record"], "the pasted shape differs"
loaded = objects("Form2")
for name in ("ProductsButton", "GalleryButton", "AboutButton", "ExitButton"):
    assert name in loaded, sorted(loaded)
PY
read -r cx cy <<<"$(python3 -c '
import json, sys
o = [o for o in json.load(open(sys.argv[1]))["Forms"][0]["Body"]["PanelObject"]["Objects"]
     if o["ObjectType"] == "otShape" and o["Record"]["Caption"] == "Install"][0]
print(o["Left"] + o["Width"] // 2, o["Top"] + o["Height"] // 2)' "$work/saved.json")"

xdotool key ctrl+alt+e
wait_for 10 ended || fail "the designer did not end"
player=

# built, the menu's dropped button runs the file and switches to Second
"$velloran" build "$work/p" >/dev/null || fail "velloran build"
[ -x "$work/p/e2e" ] || fail "no player was built"
"$work/p/e2e" >"$work/player.log" 2>&1 &
player=$!
timeout 20 xdotool search --sync --onlyvisible --name "E2E main" >/dev/null || fail "no main window"
wait_for 10 pixel_is 5,5 "#996633" || fail "background is $(pixel 5,5)"
xdotool mousemove "$cx" "$cy" click 1
wait_for 10 grep -qx go "$work/p/clicked.txt" || fail "the file did not run"
wait_for 10 pixel_is 5,5 "#00aa00" || fail "no page switch: background is $(pixel 5,5)"
xdotool search --onlyvisible --name "E2E second" >/dev/null || fail "caption did not change"
echo "templates end to end: ok"
