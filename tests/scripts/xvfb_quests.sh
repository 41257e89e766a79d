#!/usr/bin/env bash
# The windowed client under Xvfb takes a quest from the city hall officer as a player would
# against the test server's demo: logs in with typed keys, enters the world, clicks the officer
# and "Talk" in the NPC menu; the offers arrive; it clicks the items quest, captures the offer's
# page, then clicks "Accept". The server's record holds the quest accept with that quest's id.
# Skipped when xvfb-run, xwd or xdotool is not installed, and while the capture checker cannot
# find an NPC's cell (the officer's place on screen). The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${KV_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
if ! grep -q '"npc"' "$(cd "$(dirname "$0")" && pwd)/lib/world_view.py"; then
    echo "skipped: the capture checker cannot find an NPC's cell yet (world_view.py npc), so the city hall officer cannot be clicked"
    exit 0
fi

source "$here/lib/demo_session.bash"
begin_demo_run xvfb_quests.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
# Where the officer stands on the screen, and the NPC menu's "Talk" from the menu's corner.
read -r officer_x officer_y < <(python3 -B "$here/lib/world_view.py" npc "CityHall")

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

click "$OFFICER_X" "$OFFICER_Y"
shot officer-menu
# "Talk" on the officer's menu, which opens at the pointer.
click $((OFFICER_X + 40)) $((OFFICER_Y + 25))
# The offers dialog at (100, 50): the items quest is the sixth row (blank, heading, offer,
# blank, heading, offer) at 75 + 15 * 5.
sleep 1
click 200 $((50 + 75 + 15 * 5 + 7))
shot offer
# "Accept" at (30, 290) of the dialog.
click 170 $((50 + 300))
sleep 1
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y"
status=$?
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
