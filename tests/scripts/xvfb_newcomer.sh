#!/usr/bin/env bash
# The windowed client under Xvfb does what the demo invites a newcomer to do, against the test
# server's demo, and the window shows the server's answers: logs in with typed keys, enters the
# world and opens the bag (F6). Clicks the warehouse keeper, "Withdraw", page 1 of the warehouse
# and its gold: the bag's gold count changes (the stacks merge in the server, which tells the
# new count). Closes the warehouse, opens the character dialog, finds the worn sword on the
# paper doll and takes it off with a double click (the hands must be free to manufacture).
# Closes it, presses the bag's "Manufacture", chooses the iron bar, drags the iron ore and the
# coal of the bag into the recipe's slots and presses "Manufacture": the server's record holds
# the release and the manufacture, and the dialog turns to its result.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_newcomer.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r keeper_x keeper_y _ < <(python3 -B "$here/lib/world_view.py" npc 20)
read -r gold_x gold_y < <(python3 -B "$here/lib/bag_view.py" point Gold)
read -r ore_x ore_y < <(python3 -B "$here/lib/bag_view.py" point IronOre)
read -r coal_x coal_y < <(python3 -B "$here/lib/bag_view.py" point Coal)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"

# The gold's count.
count="$(count_under "$GOLD_X" "$GOLD_Y")"
# The warehouse at (60, 50), 258 x 339; the character dialog at (56, 95), 270 x 376; the
# manufacture at (100, 60), 270 x 381 on its recipe pages; at 800 x 600.
warehouse="60 50 318 389"
character="56 95 326 471"
manufacture="100 60 370 441"

enter_demo_world_shown
key F6
shown bag bag_view.py bag || fail "the bag does not show its items"

# --- Gold taken back from the warehouse ----------------------------------------------------
menu keeper-menu bag "$KEEPER_X" "$KEEPER_Y"
click $((menu_x + 60)) $((menu_y + 62))
covered warehouse keeper-menu $warehouse || fail "the warehouse does not open"
# Page 1 of the strip (x + 45, y + 300) holds the gold alone: its row at y + 110.
click 105 350
changed page-1 warehouse 90 160 270 175 || fail "the warehouse's page 1 does not show"
click 150 167
received MSG_TAKE_BANK_ITEM || fail "the take-out did not reach the server"
changed gold bag $count || fail "the gold's count did not change after the take-out"
close_at 200 200
shot taken-out

# --- The sword taken off the paper doll ------------------------------------------------------
click 520 573
covered character taken-out $character || fail "the character dialog does not open"
shown doll-worn bag_view.py doll ShortSword worn || fail "the sword is not on the doll"
# A double click within the client's 300 ms (each press held long enough for a frame to see
# it), tried again, with shorter gaps, while the server has no release.
released=0
for gap in 0.1 0.08 0.06 0.04; do
    xdotool mousemove --window "$window" "$SWORD_X" "$SWORD_Y" sleep 0.3 \
        mousedown 1 sleep "$gap" mouseup 1 sleep "$gap" mousedown 1 sleep "$gap" mouseup 1
    received MSG_COMMON_COMMAND sub_type=0xAC45 && { released=1; break; }
done
((released)) || fail "the release did not reach the server"
shown doll-bare bag_view.py doll ShortSword bare || fail "the sword is still on the doll"
close_at 300 120
shot hands-free

# --- A manufacture ---------------------------------------------------------------------------
# The bag's "Manufacture" at (138..206, 160..177) of the bag.
click 662 478
covered recipes hands-free $manufacture || fail "the manufacture's recipe list does not open"
# The first row (the iron bar) at y + 63.
click 160 130
changed recipe recipes $manufacture || fail "the iron bar's recipe does not show"
drag_to "$ORE_X" "$ORE_Y" 235 250
drag_to "$COAL_X" "$COAL_Y" 235 250
changed filled recipe 193 283 275 322 || fail "the ingredients do not show in the slots"
# "Manufacture" at (152..254, 346..365) of the dialog.
click 300 415
received MSG_COMMON_COMMAND sub_type=0xAC43 || fail "the manufacture did not reach the server"
sleep 1
changed made filled $manufacture || fail "the manufacture's result does not show"
stop_client
INSIDE

# The sword's middle on the doll: its place on the character dialog.
read -r sword_x sword_y < <(python3 -B - "$here/lib" <<'PLACE'
import sys
sys.path.insert(0, sys.argv[1])
import bag_view
left, top, right, bottom = bag_view.doll_box(bag_view.bag_item("ShortSword")[1])
print((left + right) // 2, (top + bottom) // 2)
PLACE
)

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl" START_X="$start_x" \
    START_Y="$start_y" FACING="$facing" KEEPER_X="$keeper_x" KEEPER_Y="$keeper_y" \
    GOLD_X="$gold_x" GOLD_Y="$gold_y" ORE_X="$ore_x" ORE_Y="$ore_y" COAL_X="$coal_x" \
    COAL_Y="$coal_y" SWORD_X="$sword_x" SWORD_Y="$sword_y"
status=$?
for name in world bag keeper-menu warehouse page-1 gold character doll-worn doll-bare recipes \
    recipe filled made received; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb newcomer"
