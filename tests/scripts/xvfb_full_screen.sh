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

# The arrow at the pointer on the main menu, in both halves of the screen.
for point in "120 90" "700 480"; do
    xdotool mousemove --window "$window" $point
    shown "menu-${point/ /-}" world_view.py cursor $point ||
        fail "the cursor does not show at ($point) on the main menu"
done

enter_demo_world
shown world world_view.py world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown as the server placed it"
for point in "300 200" "740 470"; do
    xdotool mousemove --window "$window" $point
    shown "world-${point/ /-}" world_view.py cursor $point ||
        fail "the cursor does not show at ($point) in the world"
done
# Over the demo's troll, right of where the narrow window ended, the cursor turns to the kind
# it takes over an owner that is no foe (6: the demo's troll is neutral).
xdotool mousemove --window "$window" $TROLL_POINT
shown world-owner world_view.py cursor $TROLL_POINT 6 ||
    fail "the owner's cursor does not show over the troll"
stop_client
INSIDE

xvfb_screen=800x600x24 xvfb_windowed=0
run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    TROLL_POINT="688 380"  # in the troll's body: it stands nine cells east and three south of the player
status=$?
for name in menu-120-90 menu-700-480 world world-300-200 world-740-470 \
    world-owner; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb full screen"
