#!/usr/bin/env bash
# The windowed client under Xvfb makes and leaves a party as a person would against the test
# server's "guild" scenario, whose world has two more players: logs in with typed keys, opens
# the party menu from the character dialog, chooses "Join a party." and clicks Brisa in the
# world; the server answers that she joined and lists the members with their places; the
# script opens the member list, captures it, closes the menu, opens it again and withdraws.
# The server's record holds the invitation of Brisa, the member list requests and the
# withdrawal; the captures show the joined page, the member list with the leader's hunt-mode
# box and the withdrawal page.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario=guild
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_party.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r brisa_x brisa_y _ < <(python3 -B "$here/lib/world_view.py" npc Brisa)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The character dialog at (56, 95) from the panel's button; its party button opens the party
# menu 20 right of and below the dialog's corner.
party_x=76
party_y=115
open_party_menu() {
    click 520 573
    click 191 445
}
open_party_menu
changed party-menu world "$party_x" "$party_y" $((party_x + 258)) $((party_y + 339)) ||
    fail "the party menu does not open"
# "Join a party.", then Brisa clicked in the world: she joins.
click $((party_x + 130)) $((party_y + 90))
click "$BRISA_X" "$BRISA_Y"
changed joined party-menu "$party_x" $((party_y + 90)) $((party_x + 258)) $((party_y + 200)) ||
    fail "the joined page does not show"
# OK, then "See the list of party members.": the names and places in gold, and the player,
# first on the list, leads the party: the hunt mode box, red for off.
click $((party_x + 190)) $((party_y + 300))
click $((party_x + 130)) $((party_y + 130))
shown members world_view.py colour 255 200 0 $((party_x + 20)) $((party_y + 60)) \
    $((party_x + 250)) $((party_y + 105)) 150 || fail "the member list does not show"
python3 -B "$SHOT_LIB/lib/world_view.py" colour "$SHOT_WORK/members.xwd" 150 30 30 \
    $((party_x + 154)) $((party_y + 292)) $((party_x + 228)) $((party_y + 312)) 800 \
    >"$SHOT_WORK/hunt-mode.txt" || fail "the leader's hunt mode box does not show"
# The menu closed with a right click and opened again on its main page; the withdrawal asked
# for and confirmed.
xdotool mousemove --window "$window" $((party_x + 130)) $((party_y + 200)) click 3
sleep 0.5
open_party_menu
click $((party_x + 130)) $((party_y + 110))
click $((party_x + 60)) $((party_y + 300))
changed withdrawn members "$party_x" $((party_y + 60)) $((party_x + 258)) $((party_y + 120)) ||
    fail "the withdrawal page does not show"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    BRISA_X="$brisa_x" BRISA_Y="$brisa_y"
status=$?
for name in world party-menu joined members hunt-mode withdrawn; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B - "$work/record.jsonl" <<'CHECK'; then
import json
import sys

CMD_PARTY = 0xAC33
sent = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
party = [(m["fields"]["value1"], m["fields"].get("text", "")) for m in sent
         if m.get("name") == "MSG_COMMON_COMMAND" and m["fields"]["sub_type"] == CMD_PARTY]
print(party)
# The invitation of Brisa, the member list asked for on joining and from the menu, the
# withdrawal.
sys.exit(0 if party[0] == (1, "Brisa") and [v for v, _ in party] == [1, 2, 2, 0] else 1)
CHECK
    failed=1
fi
finish_demo_run $status "xvfb party"
