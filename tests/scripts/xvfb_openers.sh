#!/usr/bin/env bash
# The windowed client under Xvfb reaches the enchanting dialog, the quest list, the coin shop
# and the trade shop from the NPC menus as a player would against the test server's demo: logs
# in with typed keys and enters the world. Opens the bag (F6) and says "craft kit" (its last
# item, a wand carrying an effect, lands on top of the new-item spot), clicks the blacksmith
# and "Enchant", drags the wand into the extraction list, extracts and confirms. Clicks the
# city hall officer and "Quests": asks for the contribution quest from the list and accepts
# the server's offer in the NPC talk; opens the list again, "Cancel the Quest.", picks the
# contribution quest on the city hall's cancel page and confirms. Clicks the trade officer and
# "Coins" and buys the first goods of the coin shop, then "Kills" and buys from the trade shop;
# last the blacksmith's "Talk" shows his page with the "Next" link. The server's record holds
# the extraction, the cancel and the two purchases byte for byte.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_openers.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r smith_x smith_y _ < <(python3 -B "$here/lib/world_view.py" npc 24)
read -r officer_x officer_y _ < <(python3 -B "$here/lib/world_view.py" npc 25)
read -r trader_x trader_y _ < <(python3 -B "$here/lib/world_view.py" npc 90)
wand=$(python3 -B "$here/lib/crafting_view.py" slot MagicWand "craft kit")

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"

# New items without a namesake lie at bag position (40, 30).
new_spot="$(bag_x 40) $(bag_y 30) $(bag_x 64) $(bag_y 54)"

enter_demo_world_shown

# --- Enchanting, from the blacksmith -------------------------------------------------------
xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"
say "craft kit"
changed kit bag $new_spot || fail "nothing new after \"craft kit\""
menu smith-menu kit "$SMITH_X" "$SMITH_Y"
click $((menu_x + 60)) $((menu_y + 77))
# The enchanting dialog at (60, 50), 353 x 414, on its extraction page.
covered enchanting smith-menu 60 50 413 464 || fail "the enchanting dialog does not open"
drag_to $(bag_x 44) $(bag_y 34) 236 200
changed listed enchanting 60 120 413 145 || fail "the wand is not listed"
# "Extract" (the left button at 74..149, 358 down), then "Yes" on the confirmation page.
click 170 430
changed extract-confirm listed 60 90 413 200 || fail "no confirmation of the extraction"
click 170 430
sleep 0.5
# "Close" (the right button), then the bag closed.
click 295 430
xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
sleep 0.5
shot after-enchanting

# --- The quest list, from the city hall officer --------------------------------------------
# The list at (460, 120), 258 x 339: "Contribution Quest" at 100, "Cancel the Quest." at 275,
# the quest rows from 60 on.
menu officer-menu after-enchanting "$OFFICER_X" "$OFFICER_Y"
click $((menu_x + 212)) $((menu_y + 62))
covered quest-list officer-menu 460 120 718 459 || fail "the quest list does not open"
click 588 227
changed quests quest-list 460 175 718 200 || fail "the contribution quests do not show"
click 588 187
# The server's offer in the NPC talk at (460, 128); its accept button at (30, 292).
changed offer quests 460 128 718 467 || fail "no quest offer"
click 527 430
sleep 0.5
shot accepted
menu officer-again accepted "$OFFICER_X" "$OFFICER_Y"
click $((menu_x + 212)) $((menu_y + 62))
covered quest-list-again officer-again 460 120 718 459 || fail "the quest list does not reopen"
click 588 402
# The city hall at (460, 128) on its cancel list; the contribution quest at 100, then yes.
changed cancel-list quest-list-again 460 128 718 467 || fail "the cancel list does not show"
click 588 235
changed cancel-confirm cancel-list 460 240 718 290 || fail "the cancel question does not show"
click 527 430
sleep 0.5
# The server's answer opens the quest dialog beside the character dialog, at (76, 115); it,
# the city hall and the list beneath it are closed.
close_at 588 200
close_at 588 124
close_at 150 300
shot after-quests

# --- The two currency shops, from the trade officer ------------------------------------------
# shop NAME BEFORE BUTTON_X: the menu's button opens the shop at (70, 50); its first page's
# title, the first goods and the purchase are clicked.
shop() {
    menu "$1-menu" "$2" "$TRADER_X" "$TRADER_Y"
    click $((menu_x + $3)) $((menu_y + 62))
    changed "$1-pages" "$1-menu" 70 50 328 389 || fail "the $1 shop does not open"
    click 190 120
    click 190 107
    changed "$1-shop" "$1-pages" 70 50 328 389 || fail "the $1 goods do not show"
    click 130 350
    sleep 0.5
    shot "after-$1"
}
shop coin after-quests 127
shop trade after-coin 182
close_at 200 200
shot after-trade

# --- The blacksmith's talk -----------------------------------------------------------------
menu smith-again after-trade "$SMITH_X" "$SMITH_Y"
click $((menu_x + 127)) $((menu_y + 77))
# The talk at (460, 128): its two lines from 57 in (4, 0, 50), "Next" at (190, 270).
shown talk-next world_view.py colour 4 0 50 460 185 718 215 40 || fail "the talk does not show"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    SMITH_X="$smith_x" SMITH_Y="$smith_y" OFFICER_X="$officer_x" OFFICER_Y="$officer_y" \
    TRADER_X="$trader_x" TRADER_Y="$trader_y"
status=$?
for name in world bag kit smith-menu enchanting listed extract-confirm quest-list quests offer \
    quest-list-again cancel-list cancel-confirm coin-menu coin-pages coin-shop trade-menu \
    trade-pages trade-shop \
    talk-next; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/openers_view.py" "$work/record.jsonl" "$start_x" "$start_y" "$wand" ||
    failed=1
finish_demo_run $status "xvfb openers"
