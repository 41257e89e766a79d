#!/usr/bin/env bash
# The windowed client under Xvfb uses the guide map as a person would against the test server's
# demo: logs in with typed keys, enters the world, where the guide map shows the town zoomed,
# hides and shows it with Ctrl+M, and shows the whole town with the keypad's minus; a double
# click on the town's main road, seven cells east of the player, walks there: the server's
# record holds the seven walk requests and a later capture shows the player standing at the
# end of the road walked; then the "[Mobs]" label opens the list of the town's monsters
# (lib/world_view.py and lib/guide_map_view.py check the captures).
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_guide_map.sh "${1:-}"
# The player enters on the town's main road; the double click aims seven cells east along it.
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
east=3 steps=7

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# Ctrl with a letter, the letter released while Ctrl is still held, as a person does it.
press_ctrl() {
    xdotool keydown ctrl sleep 0.15 keydown "$1" sleep 0.15 keyup "$1" sleep 0.15 keyup ctrl
}
# Without a settings file the guide map opens on entry, zoomed. Ctrl+M hides it and shows it
# again while the mouse is off the chat lines (where it would mute the line's sender).
shown entered guide_map_view.py zoomed || fail "the guide map is not drawn on entry"
xdotool mousemove --window "$window" 400 200
sleep 0.2
press_ctrl m
shown hidden guide_map_view.py hidden || fail "Ctrl+M does not hide the guide map"
press_ctrl m
# Zoomed, the town is smaller than the window, so it shows whole from its first cell. The
# keypad's minus shows the whole map squeezed into the window.
shown zoomed guide_map_view.py zoomed || fail "Ctrl+M does not show the guide map again"
xdotool key --delay 120 KP_Subtract
shown whole guide_map_view.py whole || fail "the whole map is not drawn after the keypad minus"

# A double click on the main road seven cells east of the player: the map is 64 cells wide and
# 48 high on 128 pixels, so cell (x, y) lies at (672 + 2x, 128y / 48).
target_x=$((672 + 2 * (START_X + STEPS)))
target_y=$(((START_Y * 128 + 47) / 48))
xdotool mousemove --window "$window" "$target_x" "$target_y"
sleep 0.2
for ((attempt = 0; attempt < 3; ++attempt)); do
    xdotool mousedown 1 sleep 0.08 mouseup 1 sleep 0.08 mousedown 1 sleep 0.08 mouseup 1
    for ((i = 0; i < tries; ++i)); do
        [[ $(grep -c '"name": "MSG_MOTION_REQUEST"' "$SHOT_RECORD") -ge $STEPS ]] && break 2
        sleep 0.5
    done
done
# The player stands on the road's end, facing east; the others stand where they were.
shown walked world_view.py world $((START_X + STEPS)) "$START_Y" "$EAST" moved ||
    fail "the player does not stand where the double click aimed"
shown walked-map guide_map_view.py whole || fail "the guide map went while walking"
# The "[Mobs]" label under the map opens the list of the town's monsters below it.
click $((672 + 10)) 121
changed mobs walked-map 672 130 800 247 || fail "the mob list does not open under the guide map"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl" START_X="$start_x" \
    START_Y="$start_y" FACING="$facing" EAST="$east" STEPS="$steps"
status=$?
for name in world entered hidden zoomed whole walked walked-map mobs; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
# The walk's requests, read from their bytes: one a cell, east from the entry cell.
echo "--- record ---"
python3 -B "$here/lib/world_view.py" walks "$work/record.jsonl" "$start_x" "$start_y" "$east" \
    "$steps" || failed=1
finish_demo_run $status "xvfb guide map"
