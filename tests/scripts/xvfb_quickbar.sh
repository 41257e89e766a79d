#!/usr/bin/env bash
# The windowed client under Xvfb puts a potion on the quick bar as a person would against the
# test server's demo: logs in with typed keys, enters the world with the first character, types
# "/bind" and Enter, and finds the bar drawn at the top of the screen; opens the bag (F6), drags
# the red potion onto the bar's first slot and clicks that slot. The character's Shortcuts.txt
# holds the potion's bag index on its first line, the server's record holds the item use for
# that bag index, and the bar shows the potion's small picture. The second slot holds the spell
# Heal from the file of an earlier session: a click on it with Ctrl held (which lifts a slot to
# drag it elsewhere) lets it go where it was, so it stays on the bar and in Shortcuts.txt, and
# its icon still shows. Skipped when xvfb-run, xwd or
# xdotool is not installed. The captures are kept on failure: in KV_SHOT_KEEP when it names a
# folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_quickbar.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r potion_x potion_y < <(python3 -B "$here/lib/bag_view.py" point RedPotion)
potion_index=$(cd "$here/lib" && python3 -B -c \
    'import bag_view; print(bag_view.bag_item("RedPotion")[0])')
bar_rgb=$(cd "$source_dir/tools/sampledata" && python3 -B -c \
    'import craft_art; print(*craft_art.BAR_RGB)')
# The potion's small picture on the bar has the colour of its picture in the bag.
potion_rgb=$(cd "$here/lib" && python3 -B -c \
    'import bag_view; print(*bag_view.colour(bag_view.bag_item("RedPotion")[1]))')

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
# The bar of an earlier session: the first slot empty, the second the spell Heal (1), which the
# demo character has learned.
mkdir -p DATA/Aldric
printf -- '-1\n101\n' >DATA/Aldric/Shortcuts.txt
enter_demo_world_shown

# The bar (at (100, 0), three slots 154 pixels wide) is not there before "/bind".
bar="$BAR_RGB 102 2 250 66 2000"
python3 -B "$SHOT_LIB/lib/world_view.py" colour "$SHOT_WORK/world.xwd" $bar >/dev/null &&
    fail "the bar shows before /bind"
xdotool mousemove --window "$window" 400 200
xdotool type --delay 80 "/bind"
sleep 0.2
xdotool key --delay 120 Return
shown bar world_view.py colour $bar || fail "no quick bar after /bind"

# The bag opens; the potion is pressed there, dragged up and let go over the first slot.
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"
xdotool mousemove --window "$window" "$POTION_X" "$POTION_Y" sleep 0.3 mousedown 1 sleep 0.3
for y in 250 180 110 60 33; do
    xdotool mousemove --window "$window" 135 "$y" sleep 0.1
done
xdotool sleep 0.3 mouseup 1
for ((i = 0; i < tries; ++i)); do
    shortcuts=$(find "$PWD/DATA" -iname Shortcuts.txt 2>/dev/null | head -n 1)
    [[ -n "$shortcuts" && "$(head -n 1 "$shortcuts")" == "$POTION_INDEX" ]] && break
    sleep 0.5
done
[[ -n "$shortcuts" && "$(head -n 1 "$shortcuts")" == "$POTION_INDEX" ]] ||
    fail "Shortcuts.txt does not hold the potion's bag index"
cp "$shortcuts" "$SHOT_WORK/Shortcuts.txt"

# A click on the slot uses the potion.
xdotool mousemove --window "$window" 135 33 sleep 0.3 click 1
for ((i = 0; i < tries; ++i)); do
    grep -q '"CMD_USE_ITEM"' "$SHOT_RECORD" && break
    sleep 0.5
done
shown bar-used world_view.py colour $bar || fail "the bar is gone after its use"
shown bar-potion world_view.py colour $POTION_RGB 102 2 250 66 30 ||
    fail "the potion's small picture is not on the bar"

# Ctrl+click on the spell's slot: it is lifted and let go where it was.
[[ "$(sed -n 2p "$shortcuts")" == 101 ]] || fail "the spell is not in the second slot"
shot bar-before-ctrl-click
xdotool mousemove --window "$window" 177 33 sleep 0.3 keydown ctrl sleep 0.2 click 1 sleep 0.2 \
    keyup ctrl sleep 1
xdotool mousemove --window "$window" 400 200 sleep 0.5
cp "$shortcuts" "$SHOT_WORK/Shortcuts-after.txt"
[[ "$(sed -n 2p "$shortcuts")" == 101 ]] || fail "Ctrl+click took the spell off the bar"
shot bar-after-ctrl-click
python3 -B "$SHOT_LIB/lib/world_view.py" differs "$SHOT_WORK/bar-before-ctrl-click.xwd" \
    "$SHOT_WORK/bar-after-ctrl-click.xwd" 159 15 196 53 >"$SHOT_WORK/bar-after-ctrl-click.txt" &&
    fail "the spell's icon left its slot"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl" START_X="$start_x" \
    START_Y="$start_y" FACING="$facing" POTION_X="$potion_x" POTION_Y="$potion_y" \
    POTION_INDEX="$potion_index" BAR_RGB="$bar_rgb" POTION_RGB="$potion_rgb"
status=$?
for name in world bar bag bar-used bar-potion Shortcuts Shortcuts-after bar-after-ctrl-click; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B - "$work/record.jsonl" "$potion_index" <<'CHECK'; then
import json
import sys

path, index = sys.argv[1], int(sys.argv[2])
uses = [e for e in map(json.loads, open(path, encoding="utf-8"))
        if e.get("name") == "MSG_COMMON_COMMAND" and e["fields"].get("command") == "CMD_USE_ITEM"]
print(f"{len(uses)} item use(s): {[u['fields'].get('value1') for u in uses]}")
sys.exit(0 if any(u["fields"].get("value1") == index for u in uses) else 1)
CHECK
    failed=1
fi
finish_demo_run $status "xvfb quick bar"
