#!/usr/bin/env bash
# The client full screen on a bare 800 x 600 Xvfb screen (no window manager to grant the full
# screen request): its window covers the whole screen, the main menu and the world show whole,
# and the cursor's arrow is drawn at the pointer, near the top-left corner and near the
# bottom-right one alike, and as the owner's cursor over a monster far right (a window left at
# the mode's first size, 640 x 480, showed only the frame's top-left part and never the pointer
# beyond it).
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_full_screen.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client

# The window lies on the screen's corner with the screen's size.
xwininfo -id "$window" >"$SHOT_WORK/geometry.txt"
geometry=$(sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' \
    "$SHOT_WORK/geometry.txt" | tr '\n' ' ')
[[ $geometry == "0 0 800 600 " ]] ||
    fail "the window is not the whole screen (x, y, width, height: $geometry)"

# cursor_at PLACE X Y [KIND]: the pointer moves to (X, Y), and the cursor (of KIND, else the
# plain arrow) shows there; the capture is PLACE-X-Y.
cursor_at() {
    local place=$1
    shift
    xdotool mousemove --window "$window" "$1" "$2"
    shown "$place-$1-$2" world_view.py cursor "$@" ||
        fail "the cursor ${3:+of kind $3 }does not show at ($1, $2) on the $place"
}

# The arrow at the pointer on the main menu, in both halves of the screen.
cursor_at menu 120 90
cursor_at menu 700 480

enter_demo_world
shown world world_view.py world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown as the server placed it"
cursor_at world 300 200
cursor_at world 740 470
# Over the demo's troll, right of where the narrow window ended, the cursor turns to the kind
# it takes over an owner that is no foe (6: the demo's troll is neutral).
cursor_at world $TROLL_POINT 6
stop_client
INSIDE

xvfb_screen=800x600x24 xvfb_windowed=0
run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    TROLL_POINT="688 380"  # in the troll's body: it stands nine cells east and three south of the player
status=$?
for name in menu-120-90 menu-700-480 world world-300-200 world-740-470 world-688-380; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb full screen"
