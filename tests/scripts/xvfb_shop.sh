#!/usr/bin/env bash
# The windowed client under Xvfb buys from the shop keeper and drops part of a stack as a
# person would against the test server's demo: logs in with typed keys, enters the world, clicks
# the shop keeper, chooses "Trade" in its menu, a page of goods, the first item, one more with
# the quantity's arrow and the purchase; then opens the bag (F6), drags the gold onto the
# ground, erases the count the quantity entry offers, types 12 and presses Enter. The server's
# record holds the purchase of 2 and the drop of 12; a capture shows the shop.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_shop.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r keeper_x keeper_y < <(python3 -B "$here/lib/shop_view.py" keeper)
read -r gold_x gold_y < <(python3 -B "$here/lib/bag_view.py" point Gold)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The menu opens 117 left of and 50 above the click; its "Trade" lies 25..100 right of its
# corner, 55..70 below it.
open_menu menu world "$KEEPER_X" "$KEEPER_Y" "no menu at the shop keeper"
click $((menu_x + 60)) $((menu_y + 62))
# The shop at (70, 50): its first page's title, then the first item of the page.
changed pages world 70 50 328 389 || fail "the shop does not open"
click 190 120
click 190 107
# The detail page: one more with the arrow of the units, then the purchase.
click 240 270
changed shop pages 70 50 328 389 || fail "the item's page does not show"
click 130 350
sleep 0.5

# The bag's hot key, then the gold dragged out of it and let go over the ground.
xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
sleep 0.5
xdotool mousemove --window "$window" "$GOLD_X" "$GOLD_Y" sleep 0.3 mousedown 1 sleep 0.3
for x in 620 660 700; do
    xdotool mousemove --window "$window" "$x" 250 sleep 0.1
done
xdotool sleep 0.3 mouseup 1
changed quantity shop 560 180 775 267 || fail "no quantity entry for the gold"
xdotool key --delay 120 BackSpace BackSpace BackSpace
xdotool type --delay 120 12
xdotool key --delay 120 Return
received MSG_COMMON_COMMAND sub_type=0x0A02 || fail "the gold's drop did not reach the server"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    KEEPER_X="$keeper_x" KEEPER_Y="$keeper_y" GOLD_X="$gold_x" GOLD_Y="$gold_y"
status=$?
for name in world menu pages shop quantity; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/shop_view.py" sent "$work/record.jsonl" CMD_BUY_ITEM 1 2 || failed=1
python3 -B "$here/lib/shop_view.py" sent "$work/record.jsonl" CMD_ITEM_DROP 2 12 || failed=1
finish_demo_run $status "xvfb shop"
