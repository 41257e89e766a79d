#!/usr/bin/env bash
# The windowed client under Xvfb uses a potion as a newcomer would against the test server's
# demo, and the window shows the server's answers: logs in with typed keys, enters the world,
# opens the bag (F6) and holds up the three healing potions (their name, "3 Healing Potion",
# shows under the pointer while one is held). A double click uses one: the server raises HP
# (the bottom panel's HP bar grows) and counts the stack down, which lets the potion go, so a
# second double click is sent too (a potion the server left unanswered stays held and sends
# nothing more) and the held potion's name reads "2 Healing Potion"; the third use takes the
# last one, and its picture leaves the bag. The server's record holds the three uses of the
# potion's bag slot.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_potion.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r potion_x potion_y < <(python3 -B "$here/lib/bag_view.py" point RedPotion)
potion_index=$(cd "$here/lib" && python3 -B -c \
    'import bag_view; print(bag_view.bag_item("RedPotion")[0])')

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The bottom panel's HP bar at 800 x 600.
hp_bar="100 556 206 574"

# held NAME: presses the potion, carries it over a quiet part of the bag, where its name shows
# below the pointer, captures the window as NAME and puts the potion back where it lay.
held() {
    xdotool mousemove --window "$window" "$POTION_X" "$POTION_Y" sleep 0.3 mousedown 1 sleep 0.3
    xdotool mousemove --window "$window" $((POTION_X + 10)) 420 sleep 0.1 \
        mousemove --window "$window" 620 440 sleep 0.8
    shot "$1"
    xdotool mousemove --window "$window" $((POTION_X + 10)) 420 sleep 0.1 \
        mousemove --window "$window" "$POTION_X" "$POTION_Y" sleep 0.3 mouseup 1 sleep 0.5
}

# use N: a double click on the potion, until the server's record holds N uses of its slot.
use() {
    for ((attempt = 0; attempt < 3; ++attempt)); do
        xdotool mousemove --window "$window" "$POTION_X" "$POTION_Y" sleep 0.3 \
            mousedown 1 sleep 0.08 mouseup 1 sleep 0.08 mousedown 1 sleep 0.08 mouseup 1
        checked "use-$1" record_view.py holds "$SHOT_RECORD" MSG_COMMON_COMMAND "$1" \
            sub_type=0xAF70 value1="$POTION_INDEX" && return 0
    done
    return 1
}

xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"
held three
use 1 || fail "the first use did not reach the server"
changed two three $hp_bar || fail "the HP bar did not grow"
held two-held
use 2 || fail "the second use was not sent: the potion stays held"
changed one two $hp_bar || fail "the HP bar did not grow again"
use 3 || fail "the third use was not sent"
xdotool mousemove --window "$window" 300 200
shown used-up bag_view.py bag RedPotion || fail "the used-up potion is still in the bag"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl" START_X="$start_x" \
    START_Y="$start_y" FACING="$facing" POTION_X="$potion_x" POTION_Y="$potion_y" \
    POTION_INDEX="$potion_index"
status=$?
for name in world bag two one use-1 use-2 use-3 used-up; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb potion"
