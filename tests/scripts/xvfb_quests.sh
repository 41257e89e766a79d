#!/usr/bin/env bash
# The windowed client under Xvfb takes a quest from the city hall officer as a player would
# against the test server's demo: logs in with typed keys, enters the world, clicks the officer
# and "Talk" in the NPC menu; the offers arrive; it clicks the items quest, captures the offer's
# page, then clicks "Accept". Then it opens the character's quests from the character dialog,
# pauses the Slime quest (the server's progress shows it paused), dismisses it and takes the
# reward of the finished multi quest. The server's record holds the quest accept with that
# quest's id and the three character quest requests with their entries.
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
open_menu officer-menu world "$OFFICER_X" "$OFFICER_Y" "the officer's menu does not open"
click $((menu_x + 150)) $((menu_y + 62))
# The offers dialog at (100, 50), 353 x 339: the items quest is the sixth row (blank, heading,
# offer, blank, heading, offer) at 75 + 15 * 5; its mob's name, split, in white.
shown offers world_view.py colour 255 255 255 123 $((50 + 75 + 15 * 5)) 300 \
    $((50 + 75 + 15 * 6)) 40 || fail "the offers do not show"
click 200 $((50 + 75 + 15 * 5 + 7))
# The offer's page: "Reward" in gold at 50 and its lines at 75 and 150 to 200 in (240,240,240).
shown offer world_view.py colour 240 240 240 100 $((50 + 150)) 453 $((50 + 215)) 100 ||
    fail "the offer's page does not show"
# "Accept" at (30, 290) of the dialog; the offers closed with a right click.
click 170 $((50 + 300))
xdotool mousemove --window "$window" 200 200 click 3
sleep 0.5
shot no-offers

# The character dialog at (56, 95) from the panel's button; its quest button asks for the
# character's quests, shown at (100, 50): the Slime quest, then the finished multi quest, from
# row 80 on.
click 520 573
click 108 445
shown quests world_view.py colour 255 255 255 123 $((50 + 80)) 300 $((50 + 95)) 40 ||
    fail "the character's quests do not show"
# The Slime quest: paused with the left button, which the server's progress shows.
click 200 $((50 + 80 + 7))
changed quest quests 100 50 453 389 || fail "the quest's page does not show"
click 170 $((50 + 300))
changed paused quest 100 $((50 + 220)) 453 $((50 + 240)) || fail "the quest is not shown paused"
# "Dismiss" at (246, 33), then yes.
click 380 $((50 + 43))
changed dismiss paused 100 50 453 389 || fail "the dismissal question does not show"
click 170 $((50 + 300))
# The multi quest, finished: its reward taken.
changed list dismiss 100 50 453 389 || fail "the list does not come back"
click 200 $((50 + 80 + 15 + 7))
changed multi list 100 50 453 389 || fail "the multi quest's page does not show"
click 170 $((50 + 300))
received MSG_QUEST_REWARD entry=1 || fail "the reward's request did not reach the server"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y"
status=$?
for name in world officer-menu offers offer quests quest paused dismiss list multi; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B - "$work/record.jsonl" <<'CHECK'; then
import json
import sys

sent = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
accepts = [m["fields"]["quest_id"] for m in sent if m.get("name") == "MSG_QUEST_ACCEPT"]
# The character quest requests in order, with the entry each names.
own = [(m["name"], m["fields"]["entry"]) for m in sent
       if m.get("name") in ("MSG_QUEST_REWARD", "MSG_QUEST_ENABLE", "MSG_QUEST_DISABLE",
                            "MSG_QUEST_DISMISS")]
print(accepts, own)
sys.exit(0 if accepts == [145] and own == [("MSG_QUEST_DISABLE", 0), ("MSG_QUEST_DISMISS", 0),
                                            ("MSG_QUEST_REWARD", 1)] else 1)
CHECK
    failed=1
fi
finish_demo_run $status "xvfb quests"
