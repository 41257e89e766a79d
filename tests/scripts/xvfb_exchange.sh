#!/usr/bin/env bash
# The windowed client under Xvfb exchanges an item with the test server's scripted trader as a
# person would: logs in with typed keys, enters the world, opens the bag (F6), drags the leather
# cap onto the trader two cells away and chooses "Exchange" in the menu that opens; the server
# opens the exchange with the cap on the player's side, the trader's gold on the other and a
# log of the changes. A capture then shows both lists and the log; the exchange button asks for
# the confirmation, whose OK confirms. The server's record holds the exchange request and the
# confirmation.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_exchange.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r trader_x trader_y < <(python3 -B "$here/lib/exchange_view.py" trader)
read -r cap_x cap_y < <(python3 -B "$here/lib/bag_view.py" point LeatherCap)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"
# The cap is dragged out of the bag and let go over the trader.
xdotool mousemove --window "$window" "$CAP_X" "$CAP_Y" sleep 0.3 mousedown 1 sleep 0.3
for x in 600 560 520 480 "$TRADER_X"; do
    xdotool mousemove --window "$window" "$x" "$TRADER_Y" sleep 0.1
done
xdotool sleep 0.3 mouseup 1
# The menu opens 117 left of and 50 above the drop; "Exchange" lies 155..210 right of its
# corner, 55..70 below it.
menu_corner "$TRADER_X" "$TRADER_Y"
changed menu bag "$menu_x" "$menu_y" $((menu_x + 235)) $((menu_y + 100)) ||
    fail "no menu at the trader"
click $((menu_x + 180)) $((menu_y + 62))
# The exchange at (100, 30), 309 x 406: both lists, then the log's box under them.
changed exchange menu 100 30 409 436 || fail "the exchange does not open"
changed lists menu 114 88 409 320 || fail "the exchange shows no lists"
changed log menu 114 323 395 363 || fail "the exchange shows no log"
# The exchange with its lists and log drawn: what the confirmation is seen against.
shot exchange
# The exchange button, then the confirmation's OK at (285, 200).
click 150 410
changed confirm exchange 285 200 555 305 || fail "no confirmation"
click 350 265
received MSG_COMMON_COMMAND sub_type=0xAC60 || fail "the confirmation did not reach the server"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    TRADER_X="$trader_x" TRADER_Y="$trader_y" CAP_X="$cap_x" CAP_Y="$cap_y"
status=$?
for name in world bag menu exchange lists log confirm; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/exchange_view.py" sent "$work/record.jsonl" CMD_EXCHANGE_REQUEST || failed=1
python3 -B "$here/lib/exchange_view.py" sent "$work/record.jsonl" CMD_EXCHANGE_CONFIRM || failed=1
finish_demo_run $status "xvfb exchange"
