#!/usr/bin/env bash
# The windowed client under Xvfb does what a person would against the test server's demo: logs
# in with typed keys, finds both characters on the selection screen, presses Enter, and in the
# world finds the ground, the player and the demo world's other players, NPCs, monsters and
# corpses where the camera puts them, and the cursor's arrow at the pointer; then taps a cell
# three cells east of the player (a click with no hold, as a touchpad gives) and checks the
# server's record for the three walk requests and the picture for the player
# standing where the walk ended, the others where they were and the fading corpse gone
# (lib/world_view.py does the checking). Then it steps the bottom panel through its three styles
# with Ctrl+B, opens the character dialog from the panel, starts the chat line by typing and
# saves a screenshot with PrintScreen, each seen in the captures or the data folder.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_world.sh "${1:-}"

# The player enters where the demo world puts it, facing south, and walks three cells east,
# along the main road.
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
east=3 steps=3

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client
log_in_demo
shown select world_view.py select || fail "the selection screen does not show both characters"

# Enter on the selected first slot enters the world with its character.
enter_selected
# The readiness line comes with the world's data, before its first frame: the capture is
# retaken until the frame shows the world.
shown world world_view.py world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown as the server placed it"

# The pointer over the ground shows the cursor's plain arrow with its corner at the pointer.
xdotool mousemove --window "$window" 300 200
shown pointer world_view.py cursor 300 200 || fail "the cursor does not show at the pointer"

# A tap on the cell three cells east of the player (the player's cell is at (400, 304)): the
# press and the release come together, between two frames.
xdotool mousemove --window "$window" $((400 + 32 * STEPS)) 304 sleep 0.3 click 1
# The walk's steps reach the server before the capture that checks where it ended.
received MSG_MOTION_REQUEST "$STEPS"
shown walked world_view.py world $((START_X + STEPS)) "$START_Y" "$EAST" moved ||
    fail "the player does not stand where the walk ended"

# Keys go through the X test extension to the window under the pointer, as a keyboard's would.
press() {
    xdotool key --delay 120 "$1"
}
# Ctrl with a letter: the letter is released while Ctrl is still held, as a person does it
# (the game acts on the letter's release).
press_ctrl() {
    xdotool keydown ctrl sleep 0.15 keydown "$1" sleep 0.15 keyup "$1" sleep 0.15 keyup ctrl
}
# The bottom panel in each style: Ctrl+B steps from the full panel to the small icon bar, to
# the gauges alone and back to the full panel, and each style draws the bottom strip anew.
panel="0 540 800 600"
small_bar="270 0 530 42"
shot panel-full
press_ctrl b
changed panel-small panel-full $panel || fail "Ctrl+B does not step to the small icon bar"
press_ctrl b
changed panel-gauges panel-small $small_bar || fail "Ctrl+B does not step to the gauges"
press_ctrl b
changed panel-back panel-gauges $panel || fail "Ctrl+B does not step back to the full panel"
# The panel's character button opens the character dialog at its place.
shot before-dialog
click 520 573
changed character before-dialog 56 95 326 471 || fail "the character dialog does not open"
# A letter starts the chat line with it; PrintScreen saves a picture of the frame.
shot before-chat
xdotool type --delay 80 hello
changed chat before-chat 0 530 300 548 || fail "typing does not start the chat line"
press Escape  # the chat line ends
press Print
saved "$SHOT_WORK/data/SAVE/*.jpg" || fail "PrintScreen saved no picture"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" \
    START_X="$start_x" START_Y="$start_y" FACING="$facing" EAST="$east" STEPS="$steps"
status=$?
for name in select world pointer walked panel-small panel-gauges panel-back character chat; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
# The walk's requests, read from their bytes: one a cell, from the entry cell east.
echo "--- record ---"
if ! python3 -B "$here/lib/world_view.py" walks "$work/record.jsonl" "$start_x" "$start_y" \
    "$east" "$steps"; then
    failed=1
fi
finish_demo_run $status "xvfb world"
