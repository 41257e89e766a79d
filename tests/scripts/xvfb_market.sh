#!/usr/bin/env bash
# The windowed client under Xvfb deals at the market place and trades as a person would against
# the test server's market-place scenario: logs in with typed keys and enters a city hall with
# the market officer and the trade officer before the player. At the market officer it opens
# the market place, switches it to English, drags the leather cap from the bag onto the
# posting page, types its price, presses Enter and says No (the cap is free again), then does
# it again and posts it (the cap stays busy); searches the sellers, opens Brisa's listings and
# buys the first; opens the own listings (the cap among them) and withdraws the first; then
# closes the market place. At the trade officer it opens the enemy-kill list, chooses an
# offer, raises its quantity to two with the wheel and buys it; then, at the officer again,
# converts coin balls, typing the amount. The server's record holds each request with those
# values (lib/market_view.py reads them from their bytes), and captures show the market
# place's pages and the trade list.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario="$(cd "$(dirname "$0")/../server" && pwd)/market_place.py"
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_market.sh "${1:-}"
read -r market_x market_y < <(python3 -B "$here/lib/market_view.py" officer 129)
read -r trade_x trade_y < <(python3 -B "$here/lib/market_view.py" officer 90)
read -r cap_x cap_y < <(python3 -B "$here/lib/bag_view.py" point LeatherCap)
price=4200

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client
enter_demo_world
shown world market_view.py hall || fail "the officers do not stand in the city hall"

# away: the mouse off the dialogs, so that no row shows lit.
away() { xdotool mousemove --window "$window" 600 60 sleep 0.2; }
# press X Y: a click there, then the mouse away.
press() {
    click "$1" "$2"
    away
}
# rows NAME LEFT RIGHT COUNT: with the mouse away, the market place's list shows that many rows
# in yellow between x LEFT and RIGHT.
rows() {
    local name=$1
    shift
    away
    shown "$name" market_view.py rows "$@"
}
# The Yes and No buttons of the market place's confirmations and the Back or Close text share
# this band: a change in it shows a page with buttons came or went.
buttons() { changed "$1" "$2" 60 315 320 350; }
# The trades at (20, 65).
trades() { changed "$1" "$2" 20 65 278 404; }
# officer_menu X Y BUTTON_X: the officer's menu, which opens 117 left of and 50 above the click,
# and its button BUTTON_X right of its corner (55..70 below it) pressed.
officer_menu() {
    shot before_menu
    click "$1" "$2"
    local menu_x menu_y
    menu_corner "$1" "$2"
    changed menu before_menu "$menu_x" "$menu_y" $((menu_x + 250)) $((menu_y + 85)) || return 1
    press $((menu_x + $3)) $((menu_y + 62))
}

# The market officer's "Market Place" lies 25..80 right of the menu's corner.
officer_menu "$MARKET_X" "$MARKET_Y" 50 || fail "no menu at the market officer"
changed place menu 50 30 319 410 || fail "the market place does not open"
# The English flag, 196..219 right of the corner and 13..29 below it: the texts change (the
# title and the three rows, centred in 120..250).
press 257 51
changed english place 120 30 250 170 || fail "the English flag does not change the texts"

# offer_cap SUFFIX BEFORE: the market place's "Post an Item" (at (50, 30), its menu 70..95 below
# the corner), the cap dragged from the bag onto the posting page, its price typed over what
# the entry offers and taken with Enter; the page shows the price and Yes and No.
offer_cap() {
    click 180 112
    drag "$CAP_X" "$CAP_Y" 230 460 360 260 190
    changed "price$1" "$2" 50 160 320 250 || return 1
    xdotool key --delay 120 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 120 "$PRICE"
    xdotool key --delay 120 Return
    away
    changed "priced$1" "price$1" 50 200 320 360
}

# The bag (F6); the cap offered and busy (not drawn in its colour) while the page shows it.
xdotool key --delay 120 F6
changed bag english 490 310 740 470 || fail "the bag does not open"
offer_cap "" bag || fail "the posting page does not take the cap at a price"
shown busy bag_view.py bag LeatherCap || fail "the cap on the posting page is not busy"
# No, 165..239 right of the corner and 292..312 below it: the page is left, the cap free again.
press 250 332
buttons declined priced || fail "No does not return to the menu"
shown freed bag_view.py bag || fail "the cap is not free again after No"
# Offered again, and Yes, 25..99 right of the corner: the cap is posted and stays busy.
offer_cap 2 freed || fail "the posting page does not take the cap again"
press 110 332
buttons posted priced2 || fail "the post does not return to the menu"
shown kept bag_view.py bag LeatherCap || fail "the posted cap is not busy"

# "Search for an Item": the two sellers in yellow rows (only the list's rows are yellow); the
# first, Brisa, and her two listings, whose prices show in yellow right of the names.
click 180 137
rows sellers 70 270 2 || fail "not the two sellers"
click 170 112
rows listings 215 310 2 || fail "not Brisa's two listings"
press 170 112
buttons buy listings || fail "no confirmation of the purchase"
press 110 332
buttons bought buy || fail "the purchase does not return to the menu"

# "My posted Items": the own listing and the cap just posted; the first withdrawn, and the own
# listings asked for again show the cap alone.
click 180 162
rows mine 215 310 2 || fail "not the own listing and the cap"
press 170 112
buttons withdraw mine || fail "no confirmation of the withdrawal"
click 110 332
rows withdrawn 215 310 1 || fail "the own listings do not return without the withdrawn one"
# Back, then Close, at 190..240 right of the corner and 325..345 below it; the flags at the
# top are gone.
click 265 365
press 265 365
changed closed withdrawn 240 40 275 62 || fail "the market place does not close"

# The trade officer's "Trade" lies 25..100 right of the menu's corner; the trades show their
# menu, whose "Trade ek" asks for the enemy-kill list.
officer_menu "$TRADE_X" "$TRADE_Y" 60 || fail "no menu at the trade officer"
trades trades closed || fail "the trades do not open"
press 149 132
# The list: headings in their towns' colours, offers in gold.
shown list world_view.py colour 255 200 0 40 140 250 270 40 || fail "no offers in the list"
shown heading world_view.py colour 220 80 80 40 140 250 155 10 || fail "no town heading"
# The offer of row 1, its quantity raised by one turn of the wheel, and Yes.
click 140 165
trades offer list || fail "no confirmation of the offer"
xdotool click --window "$window" 4
# The quantity's units digit, 165 right of the dialog's corner and 225 below it, turns to 2.
changed quantity offer 183 287 197 305 || fail "the wheel does not raise the quantity"
press 85 365
trades traded quantity || fail "the trade does not close the trades"

# The trade balls: the officer again, "Trade balls", "Coins", the amount typed, and Get.
officer_menu "$TRADE_X" "$TRADE_Y" 60 || fail "no menu at the trade officer again"
trades again traded || fail "the trades do not open again"
press 149 212
# The balls page has a Back button, the menu none.
changed balls again 170 350 255 380 || fail "no trade balls page"
click 149 152
changed amount balls 100 50 352 180 || fail "no amount entry"
xdotool type --delay 120 250
# The amount shows in its box, 70 right of the entry's corner and 50 below it.
changed typed amount 168 97 215 115 || fail "the amount typed does not show"
press 150 150
changed converted typed 100 50 352 180 || fail "the conversion does not close the entry"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" MARKET_X="$market_x" MARKET_Y="$market_y" \
    TRADE_X="$trade_x" TRADE_Y="$trade_y" CAP_X="$cap_x" CAP_Y="$cap_y" PRICE="$price"
status=$?
for name in world place english bag price priced busy declined freed price2 priced2 posted \
    kept sellers listings buy bought mine withdraw withdrawn closed trades list heading offer \
    quantity traded again balls amount typed converted; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/market_view.py" sent "$work/record.jsonl" LeatherCap "$price" || failed=1
finish_demo_run $status "xvfb market"
