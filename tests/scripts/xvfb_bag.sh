#!/usr/bin/env bash
# The windowed client under Xvfb does with its bag what a person would against the test
# server's demo: logs in with typed keys, enters the world with the first character, opens the
# bag with its hot key (F6) and finds the demo character's items drawn in it (lib/bag_view.py
# knows where and in which colours), opens the character dialog from the bottom panel and finds
# the worn sword on the paper doll, drags the leather cap from the bag onto the doll, and finds
# it worn there and gone from the bag; the server's record holds the one equip request for the
# cap's bag slot.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_bag.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r cap_x cap_y < <(python3 -B "$here/lib/bag_view.py" point LeatherCap)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The bag's hot key, pressed with the pointer over the world as a player's hand rests.
xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"
# The panel's character button opens the character dialog: the sword is worn, the cap not.
click 520 573
shown doll-before bag_view.py doll LeatherCap bare || fail "the doll is not as the demo wears it"
# The cap is pressed in the bag, dragged across the screen and let go over the doll.
xdotool mousemove --window "$window" "$CAP_X" "$CAP_Y" sleep 0.3 mousedown 1 sleep 0.3
for x in 560 460 360 260 227; do
    xdotool mousemove --window "$window" "$x" 350 sleep 0.1
done
xdotool sleep 0.3 mouseup 1
shown doll-after bag_view.py doll LeatherCap worn || fail "the cap is not worn on the doll"
python3 -B "$SHOT_LIB/lib/bag_view.py" bag "$SHOT_WORK/doll-after.xwd" LeatherCap \
    >"$SHOT_WORK/bag-after.txt" || fail "the bag does not show the cap gone and the rest there"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    CAP_X="$cap_x" CAP_Y="$cap_y"
status=$?
for name in world bag doll-before doll-after bag-after; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B "$here/lib/bag_view.py" equip "$work/record.jsonl" LeatherCap; then
    failed=1
fi
finish_demo_run $status "xvfb bag"
