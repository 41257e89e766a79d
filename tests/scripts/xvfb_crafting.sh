#!/usr/bin/env bash
# The windowed client under Xvfb crafts as a person would against the test server's demo: logs
# in with typed keys and enters the world, opens the bag (F6) and says "potion kit", which
# hands an alchemy bowl and two herbs (new items land on one spot of the bag, the last on top);
# moves the top herb aside, opens the spell book (F7) and presses its "Alchemy" button, drags
# both herbs into the alchemy box (one of them twice), presses "Try Now!", and finds the mixed
# potion on the bag's new-item spot. Then says "stone kit" (two stones and an armour on top),
# moves the armour aside, opens the stone craft with Ctrl+E, drags the armour in, picks the
# defense ratio stone and applies it: the replace question shows, and only its "Si" starts
# the application. The server's record holds the mix with the herbs' bag slots and the one
# stone application for the armour. Skipped when xvfb-run, xwd or xdotool is not installed. The
# captures are kept on failure: in KV_SHOT_KEEP when it names a folder, else in the work folder
# the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_crafting.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
slot() { python3 -B "$here/lib/crafting_view.py" slot "$@"; }
moon=$(slot MoonHerb "potion kit")
river=$(slot RiverHerb "potion kit")
plate=$(slot PlateMail "potion kit" mix "stone kit")

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"

# New items without a namesake lie at bag position (40, 30): pressed 4 pixels inside.
new_spot="$(bag_x 40) $(bag_y 30) $(bag_x 64) $(bag_y 54)"
new_x=$(bag_x 44)
new_y=$(bag_y 34)

# recorded COMMAND WANTED...: waits until the record check of crafting_view.py passes.
recorded() { checked recorded crafting_view.py "$1" "$SHOT_RECORD" "${@:2}"; }

enter_demo_world_shown
xdotool mousemove --window "$window" 300 200
xdotool key --delay 120 F6
shown bag bag_view.py bag || fail "the bag does not show its items"

# The potion kit lands on the new-item spot; the top herb (RiverHerb) is moved aside.
say "potion kit"
changed kit bag $new_spot || fail "no herbs after \"potion kit\""
drag_to "$new_x" "$new_y" "$(bag_x 9)" "$(bag_y 74)"
changed herbs kit $(bag_x 5) $(bag_y 70) $(bag_x 29) $(bag_y 94) ||
    fail "the herb was not moved in the bag"

# The spell book's Alchemy button (the book at (460, 128)) opens the alchemy box at (100, 60).
xdotool key --delay 120 F7
changed book herbs 614 413 688 433 || fail "no spell book after F7"
click 650 422
xdotool key --delay 120 F7
changed alchemy book 100 60 295 275 || fail "no alchemy box after Alchemy"

# Both herbs go in, MoonHerb twice (a stack of five stays free).
drag_to "$(bag_x 9)" "$(bag_y 74)" 197 160
drag_to "$new_x" "$new_y" 197 160
drag_to "$new_x" "$new_y" 197 160
changed filled alchemy 155 120 260 175 || fail "the herbs do not show in the alchemy box"

# Try Now! shakes the box for about four seconds; the mix leaves and the potion arrives on top
# of the new-item spot as the box closes.
click 210 252
recorded mix "$RIVER" "$MOON" "$MOON" 255 255 255 || fail "no potion mix in the server's record"
changed potion filled $new_spot || fail "no mixed potion in the bag"
changed mixed filled 100 60 295 275 || fail "the alchemy box did not close"

# The stone kit's armour, on top, is moved aside (away from the stone craft's box).
say "stone kit"
changed stone-kit mixed $new_spot || fail "nothing new after \"stone kit\""
drag_to "$new_x" "$new_y" "$(bag_x 139)" "$(bag_y 74)"
changed plate-moved stone-kit $(bag_x 135) $(bag_y 70) $(bag_x 161) $(bag_y 98) ||
    fail "the armour was not moved in the bag"

# Ctrl+E opens the stone craft at (350, 80); the armour goes in, the DR cell is picked.
xdotool mousemove --window "$window" 300 200
xdotool keydown ctrl sleep 0.2 keydown e sleep 0.2 keyup e sleep 0.2 keyup ctrl
covered stone-open plate-moved 350 80 608 419 || fail "no stone craft after Ctrl+E"
drag_to "$(bag_x 139)" "$(bag_y 74)" 480 200
covered stone-item stone-open 484 237 510 265 || fail "the armour is not in the stone craft"
click 400 342
click 390 382
# The replace question at (345, 190); nothing is applied before its Si.
covered confirm stone-item 345 190 614 310 || fail "no replace question after Aplicar"
python3 -B "$SHOT_LIB/lib/crafting_view.py" stone "$SHOT_RECORD" \
    >"$SHOT_WORK/confirm-record.txt" || fail "a stone was applied before Si"
click 385 272
recorded stone "$PLATE" 3 || fail "no stone application in the server's record"
changed applied confirm 374 130 584 160 || fail "the stone craft does not show the result"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl" START_X="$start_x" \
    START_Y="$start_y" FACING="$facing" MOON="$moon" RIVER="$river" PLATE="$plate"
status=$?
for name in world bag kit herbs book alchemy filled potion mixed stone-kit plate-moved \
    stone-open stone-item confirm confirm-record applied; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
python3 -B "$here/lib/crafting_view.py" mix "$work/record.jsonl" "$river" "$moon" "$moon" \
    255 255 255 || failed=1
python3 -B "$here/lib/crafting_view.py" stone "$work/record.jsonl" "$plate" 3 || failed=1
finish_demo_run $status "xvfb crafting"
