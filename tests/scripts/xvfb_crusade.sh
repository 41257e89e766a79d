#!/usr/bin/env bash
# The windowed client under Xvfb takes part in the crusade as a guild master would against the
# test server's crusade scenario: logs in with typed keys and enters the world, where the
# server starts the crusade and the duty dialog opens; "Commander" is clicked and the server
# answers with that duty; the war icon opens the commander's map of the middleland, its
# teleport-point button and a place on the map set the teleport point: the server's record
# holds the request with that cell, the server answers with the targets, and a capture shows
# the teleport marker on the map (lib/crusade_view.py checks the captures and the record).
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario="$(cd "$(dirname "$0")/../server" && pwd)/crusade.py"
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_crusade.sh "${1:-}"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client
enter_demo_world

# requested SUB VALUES... and count SUB N: wait until the server's record holds that request
# (that often).
requested() { checked requested crusade_view.py requested "$SHOT_RECORD" "$@"; }
count() { checked requested crusade_view.py count "$SHOT_RECORD" "$@"; }
# The war icon of the bottom panel: the map of the duty.
war_icon() { click $((322 + 90 + 16)) $((435 + 120 + 20)); }
# chat TEXT: a chat line typed and sent, which the crusade scenario takes as its cue; waits
# until the server's record holds it.
chats=0
chat() {
    xdotool type --delay 60 "$1"
    sleep 0.2
    xdotool key --delay 120 Return
    chats=$((chats + 1))
    received MSG_CHAT "$chats" || fail "the chat line \"$1\" did not reach the server"
}
# page NAME BEFORE: the server's answer to the last chat line shows a page of the text dialog at
# (80, 120) once the capture NAME differs there from the capture BEFORE.
page() {
    xdotool mousemove --window "$window" 600 80
    changed "$1" "$2" 80 120 330 320 || fail "the $1 page does not show"
}

# The crusade starts with the world: a citizen without duty is asked for the map's structures
# and given the duty dialog at (460, 120), where a guild master is offered "Commander".
requested 0xAC26 3 || fail "the client did not ask for the map at the crusade's start"
sleep 0.5
shot duty
click $((460 + 120)) $((120 + 157))
requested 0xAC25 3 || fail "the commander duty was not chosen"
sleep 0.5
# The war icon of the bottom panel opens the commander's map at (80, 120).
war_icon
xdotool mousemove --window "$window" 600 80
shown map crusade_view.py map || fail "the commander's map does not show"
# The teleport-point button, then a place on the land west of the river: 45 and 40 pixels into
# the map, cell (45 * 524 / 279, 40 * 524 / 280) = (84, 74).
click $((80 + 40)) $((120 + 360))
click $((80 + 60)) $((120 + 100))
requested 0xAC28 84 74 middleland || fail "the teleport point was not sent with its cell"
# The server answers with the targets: the marker stands on the cell, at (80 + 15 + 44,
# 120 + 60 + 39), once the pointer is away.
xdotool mousemove --window "$window" 600 80
shown marker crusade_view.py marker $((80 + 15 + 44)) $((120 + 60 + 39)) ||
    fail "the teleport marker is not drawn on the map"

# The construction point east of the river: 215 and 40 pixels into the map, cell (403, 74).
click $((80 + 190)) $((120 + 360))
click $((80 + 230)) $((120 + 100))
requested 0xAC31 403 74 middleland || fail "the construction point was not sent with its cell"
# The teleport page, and the confirming click on its button: the map closes.
click $((80 + 90)) $((120 + 360))
click $((80 + 90)) $((120 + 360))
requested 0xAC29 || fail "the commander's teleport was not sent"
# The recall page from the war icon's map, and the Catapult (1500 of the 2000 points).
war_icon
click $((80 + 140)) $((120 + 360))
click $((80 + 190)) $((120 + 245))
requested 0xAC30 51 1 || fail "the Catapult was not recalled"

# The report of the first town with both values: a page of the text dialog at (80, 120).
xdotool mousemove --window "$window" 600 80
shot before-report
chat "crusade report aresden 1 1"
page report before-report

# The duty changes to constructor: the war icon opens the constructor's map, whose building
# button and Mana Collector start a building at the construction point.
chat "crusade start 2"
war_icon
click $((80 + 40)) $((120 + 360))
click $((80 + 40)) $((120 + 245))
requested 0xAC30 38 1 || fail "the constructor's building was not sent"
# Then soldier: its map's teleport button and the confirming click.
chat "crusade start 1"
war_icon
click $((80 + 40)) $((120 + 360))
click $((80 + 100)) $((120 + 360))
count 0xAC29 2 || fail "the soldier's teleport was not sent"
xdotool mousemove --window "$window" 600 80
shot soldier-gone

# The war ends with the first town's win: the outcome page; then a reward of 1500.
chat "crusade end 1"
page outcome soldier-gone
chat "crusade reward 1500"
page reward outcome
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl"
status=$?
for name in requested map marker; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb crusade"
