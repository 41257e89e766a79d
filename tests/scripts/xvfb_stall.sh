#!/usr/bin/env bash
# The windowed client under Xvfb keeps a market stall and buys from another as a person would
# against the test server's stall scenario: logs in with typed keys and enters the market
# standing on a stall spot, presses Ctrl+M (the stall and the bag open), drags the leather cap
# from the bag onto the stall, types its price and presses Enter, and clicks the contribution
# button; the server opens the stall, and a capture shows the open stall with the cap's row and
# without the open buttons. Then the player clicks Vendra, whose stall opens over his own with
# her three items, opens the sword's detail page and buys it: the refreshed stall shows the
# other two and the bag the sword. A right press closes her stall; the chat line "stall sold"
# has the server sell the cap, whose row shows "SOLD!", and the Cancel button closes the own
# stall. The server's record holds the stall's state, the cap at its price, the opening of
# Vendra's stall, the purchase and the closing (lib/stall_view.py checks the captures and the
# record).
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario="$(cd "$(dirname "$0")/../server" && pwd)/stall.py"
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_stall.sh "${1:-}"
read -r cap_x cap_y < <(python3 -B "$here/lib/bag_view.py" point LeatherCap)
read -r cap_index _ < <(python3 -B -c "
import sys; sys.path.insert(0, '$here/lib')
import bag_view; print(*bag_view.bag_item('LeatherCap'))")
price=1500

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client
enter_demo_world
sleep 1
shot world

# Ctrl+M on the spot: the stall at (50, 30) and the bag at (490, 310). Ctrl is held a moment
# around the letter, as a hand does; a chord typed in one go did not reach the client as one.
xdotool mousemove --window "$window" 400 200
xdotool keydown Control_L sleep 0.3 key m sleep 0.3 keyup Control_L
changed stall world 50 30 319 410 || fail "Ctrl+M does not open the stall"
changed bag world 490 310 740 470 || fail "Ctrl+M does not open the bag"
# The cap is pressed in the bag, dragged across the screen and let go over the stall.
xdotool mousemove --window "$window" "$CAP_X" "$CAP_Y" sleep 0.3 mousedown 1 sleep 0.3
for x in 460 360 260 190; do
    xdotool mousemove --window "$window" "$x" 230 sleep 0.1
done
xdotool sleep 0.3 mouseup 1
sleep 0.5
shot price
# The price entry: whatever it offers erased, the price typed and taken.
xdotool key --delay 120 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 120 "$PRICE"
xdotool key --delay 120 Return
changed listed price 70 79 300 95 || fail "the cap does not show on the stall"
# The contribution button; the server's answer opens the stall.
click $((50 + 22 + 37)) $((30 + 339 + 10))
xdotool mousemove --window "$window" 600 100
shown open stall_view.py open || fail "the stall does not show open with the cap's row"
changed title listed 100 38 300 60 || fail "the stall's title does not change"

# Vendra's stall opens at the same corner, over the own one, with her items in slots 0, 1, 4.
click "$SELLER_X" "$SELLER_Y"
xdotool mousemove --window "$window" 600 100
shown browse stall_view.py rows 0 1 4 || fail "Vendra's stall does not show her items"
# The sword's row opens its detail page, whose Buy button buys it.
click $((50 + 100)) $((30 + 50 + 5))
xdotool mousemove --window "$window" 600 100
shown detail stall_view.py detail || fail "the sword's detail page does not show"
click $((50 + 30 + 37)) $((30 + 339 + 10))
xdotool mousemove --window "$window" 600 100
shown refreshed stall_view.py rows 1 4 || fail "the refreshed stall still shows the sword"
shown bought stall_view.py bought 0 || fail "the sword is not in the bag"
# A right press on Vendra's stall closes it, and the own stall shows again.
xdotool mousemove --window "$window" 180 250 sleep 0.2 click 3
xdotool mousemove --window "$window" 600 100
shown own stall_view.py rows 0 || fail "the own stall does not show again"
# The chat line has the server sell the cap: its row is marked sold.
xdotool type --delay 80 "stall sold"
sleep 0.2
xdotool key --delay 120 Return
shown sold stall_view.py sold || fail "the cap's row is not marked sold"
# Cancel closes the own stall.
click $((50 + 174 + 37)) $((30 + 339 + 10))
xdotool mousemove --window "$window" 600 100
changed closed sold 50 30 319 410 || fail "the own stall does not close"
# The closing's state reaches the server before the client stops (the record is checked below).
received MSG_STALL_STATE state=-1
stop_client
INSIDE

read -r seller_x seller_y < <(python3 -B "$here/lib/stall_view.py" seller)
run_under_xvfb "$work/inside.sh" CAP_X="$cap_x" CAP_Y="$cap_y" PRICE="$price" \
    SELLER_X="$seller_x" SELLER_Y="$seller_y"
status=$?
for name in stall bag listed open title browse detail refreshed bought own sold closed; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/stall_view.py" sent "$work/record.jsonl" 1 "$cap_index" "$price" || failed=1
finish_demo_run $status "xvfb stall"
