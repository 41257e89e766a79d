#!/usr/bin/env bash
# The windowed client under Xvfb takes a quest from the city hall officer as a player would
# against the test server's demo: logs in with typed keys, enters the world, clicks the officer
# and "Talk" in the NPC menu; the offers arrive; it clicks the items quest, captures the offer's
# page, then clicks "Accept". The server's record holds the quest accept with that quest's id.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_quests.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r officer_x officer_y _ < <(python3 -B "$here/lib/world_view.py" npc 25)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The officer's menu opens 117 left of and 50 above the click; its "Talk" lies 125..180 right
# of its corner, 55..70 below it.
click "$OFFICER_X" "$OFFICER_Y"
menu_x=$((OFFICER_X - 117 < 0 ? 0 : OFFICER_X - 117))
menu_y=$((OFFICER_Y - 50 < 0 ? 0 : OFFICER_Y - 50))
changed officer-menu world "$menu_x" "$menu_y" $((menu_x + 250)) $((menu_y + 85)) ||
    fail "the officer's menu does not open"
click $((menu_x + 150)) $((menu_y + 62))
# The offers dialog at (100, 50), 353 x 339: the items quest is the sixth row (blank, heading,
# offer, blank, heading, offer) at 75 + 15 * 5; its mob's name, split, in white.
shown offers world_view.py colour 255 255 255 123 $((50 + 75 + 15 * 5)) 300 \
    $((50 + 75 + 15 * 6)) 40 || fail "the offers do not show"
click 200 $((50 + 75 + 15 * 5 + 7))
# The offer's page: "Reward" in gold at 50 and its lines at 75 and 150 to 200 in (240,240,240).
shown offer world_view.py colour 240 240 240 100 $((50 + 150)) 453 $((50 + 215)) 100 ||
    fail "the offer's page does not show"
# "Accept" at (30, 290) of the dialog.
click 170 $((50 + 300))
sleep 1
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y"
status=$?
for name in world officer-menu offers offer; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B - "$work/record.jsonl" <<'CHECK'; then
import json
import sys

sent = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
accepts = [m for m in sent if m.get("name") == "MSG_QUEST_ACCEPT"]
print(accepts)
sys.exit(0 if len(accepts) == 1 and accepts[0]["fields"]["quest_id"] == 140 else 1)
CHECK
    failed=1
fi
finish_demo_run $status "xvfb quests"
