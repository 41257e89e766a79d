#!/usr/bin/env bash
# The windowed client under Xvfb buys and learns as a newcomer would against the test server's
# demo, and the window shows what the server's answers change: logs in with typed keys and enters
# the world; opens the bag (F6, which writes the gold's count under it) and the spell book (F7)
# for pictures of both before. Then clicks the shop keeper, "Trade", the potions and the third of
# them (a Stamina Potion, 20 gold) and the purchase: the potion shows at the bag's new-item spot
# and the gold's count changes. Last clicks the sorcerer, "Learn", and
# Create Food (the third row of the magic shop): the spell book shows one spell more. The
# server's record holds the purchase and the lesson.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_town_answers.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r keeper_x keeper_y < <(python3 -B "$here/lib/shop_view.py" keeper)
read -r sorcerer_x sorcerer_y _ < <(python3 -B "$here/lib/world_view.py" npc 19)
read -r gold_x gold_y < <(python3 -B "$here/lib/bag_view.py" point Gold)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"

# A new item without a namesake lies at bag position (40, 30); a Stamina Potion is 12 x 18.
new_spot="$(bag_x 40) $(bag_y 30) $(bag_x 52) $(bag_y 48)"
# The gold's count.
count="$(count_under "$GOLD_X" "$GOLD_Y")"
# The spell book at (460, 128), 258 x 328, at 800 x 600.
book="460 128 718 456"

enter_demo_world_shown

# --- Before: the bag and the spell book ---------------------------------------------------
key F6
shown bag bag_view.py bag || fail "the bag does not show its items"
key F6
key F7
covered book-before world $book || fail "the spell book does not open"
key F7
shot ground

# --- A purchase at the shop keeper --------------------------------------------------------
menu keeper-menu ground "$KEEPER_X" "$KEEPER_Y"
click $((menu_x + 60)) $((menu_y + 62))
# The shop at (70, 50): the potions' page, then the third potion (rows 18 apart from 100).
changed pages keeper-menu 70 50 328 389 || fail "the shop does not open"
click 190 120
changed potions pages 70 50 328 389 || fail "the potions do not show"
click 190 143
changed potion potions 70 50 328 389 || fail "the potion's page does not show"
click 130 350
received MSG_COMMON_COMMAND sub_type=0xAC47 || fail "the purchase did not reach the server"
close_at 200 200
key F6
changed bought bag $new_spot || fail "the bought potion does not show in the bag"
changed gold bag $count || fail "the gold's count did not change"
key F6
shot after-purchase

# --- A spell at the sorcerer's --------------------------------------------------------------
menu sorcerer-menu after-purchase "$SORCERER_X" "$SORCERER_Y"
click $((menu_x + 60)) $((menu_y + 62))
# The magic shop at (30, 30): the third row of its first page is Create Food.
covered magic-shop sorcerer-menu 30 30 384 358 || fail "the magic shop does not open"
click 130 142
received MSG_COMMON_COMMAND sub_type=0xAC48 || fail "the lesson did not reach the server"
sleep 0.5
close_at 200 100
key F7
changed book-after book-before $book || fail "the spell book shows no new spell"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    KEEPER_X="$keeper_x" KEEPER_Y="$keeper_y" SORCERER_X="$sorcerer_x" \
    SORCERER_Y="$sorcerer_y" GOLD_X="$gold_x" GOLD_Y="$gold_y"
status=$?
for name in world bag book-before keeper-menu pages potions potion bought gold sorcerer-menu \
    magic-shop book-after received; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb town answers"
