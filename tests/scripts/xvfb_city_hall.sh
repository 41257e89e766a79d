#!/usr/bin/env bash
# The windowed client under Xvfb does its business at the city hall as a player would against
# the test server's "guild" scenario, whose first character is a traveller: logs in with typed
# keys, clicks the city hall officer and "Offer" in its menu, becomes a citizen, takes the
# prize gold, changes the play mode (which only citizens may), asks for the teleport list
# (three destinations in their three groups), picks the one the server refuses, then opens the
# city hall again and picks the first destination. The server's record holds the citizenship
# request, the prize gold and play mode commands, both list requests and both teleport
# requests; the captures show the granted citizenship, the list and the refusal's line.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario=guild
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_city_hall.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r officer_x officer_y _ < <(python3 -B "$here/lib/world_view.py" npc 25)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The city hall at (460, 128), 258 x 339; its menu rows and the question's yes button, from
# its corner.
hall_x=460
hall_y=128
# The officer's menu opens 117 left of and 50 above the click; its "Offer" lies 25..70 right
# of its corner, 55..70 below it.
open_city_hall() {
    local menu_x menu_y
    click "$OFFICER_X" "$OFFICER_Y"
    menu_corner "$OFFICER_X" "$OFFICER_Y"
    click $((menu_x + 47)) $((menu_y + 62))
}
row() { click $((hall_x + 128)) $((hall_y + $1)); }
yes() { click $((hall_x + 67)) $((hall_y + 302)); }

open_city_hall
changed city-hall world "$hall_x" "$hall_y" $((hall_x + 258)) $((hall_y + 339)) ||
    fail "the city hall does not open"
# "Citizenship request." and yes: the server grants it; OK.
row 82
yes
changed citizen city-hall "$hall_x" $((hall_y + 135)) $((hall_x + 258)) $((hall_y + 155)) ||
    fail "the citizenship is not granted"
click $((hall_x + 190)) $((hall_y + 302))
# "Take the Prize Gold." and yes; "Change the play mode." and yes.
row 107
yes
row 182
yes
# "Teleport List": the three groups' rows at 75, 165 and 255 in gold.
row 207
shown teleports world_view.py colour 255 200 0 $((hall_x + 30)) $((hall_y + 75)) \
    $((hall_x + 228)) $((hall_y + 89)) 60 || fail "the teleport list does not show"
for top in 165 255; do
    python3 -B "$SHOT_LIB/lib/world_view.py" colour "$SHOT_WORK/teleports.xwd" 255 200 0 \
        $((hall_x + 30)) $((hall_y + top)) $((hall_x + 228)) $((hall_y + top + 14)) 30 \
        >>"$SHOT_WORK/teleport-rows.txt" || fail "the teleport row at $top does not show"
done
# The event destination, which the server refuses: the city hall closes and the reason's line
# comes in the lower event list, in the light green of its kind.
click $((hall_x + 128)) $((hall_y + 262))
shown refused world_view.py colour 180 255 180 0 430 400 545 60 ||
    fail "the refusal's line does not show"
# Again, the first destination.
open_city_hall
row 207
shown teleports-again world_view.py colour 255 200 0 $((hall_x + 30)) $((hall_y + 75)) \
    $((hall_x + 228)) $((hall_y + 89)) 60 || fail "the teleport list does not show again"
click $((hall_x + 128)) $((hall_y + 82))
received MSG_TELEPORT_REQUEST 2 || fail "the second teleport did not reach the server"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y"
status=$?
for name in world city-hall citizen teleports teleport-rows refused teleports-again; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B - "$work/record.jsonl" <<'CHECK'; then
import json
import sys

CMD_PLAY_MODE_CHANGE = 0xAC39
CMD_TAKE_PRIZE_GOLD = 0xAC65
sent = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
commands = [m["fields"]["sub_type"] for m in sent if m.get("name") == "MSG_COMMON_COMMAND"]
business = [c for c in commands if c in (CMD_TAKE_PRIZE_GOLD, CMD_PLAY_MODE_CHANGE)]
lists = sum(m.get("name") == "MSG_TELEPORT_LIST_REQUEST" for m in sent)
teleports = [m["fields"]["destination"] for m in sent if m.get("name") == "MSG_TELEPORT_REQUEST"]
citizenship = sum(m.get("name") == "MSG_CITIZENSHIP_REQUEST" for m in sent)
print(f"citizenship requests {citizenship}, commands {business}, list requests {lists}, "
      f"teleports {teleports}")
sys.exit(0 if citizenship == 1 and business == [CMD_TAKE_PRIZE_GOLD, CMD_PLAY_MODE_CHANGE]
         and lists == 2 and teleports == [3, 1] else 1)
CHECK
    failed=1
fi
finish_demo_run $status "xvfb city hall"
