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

# requested SUB VALUES...: waits until the server's record holds that request.
requested() {
    for ((i = 0; i < tries; ++i)); do
        python3 -B "$SHOT_LIB/lib/crusade_view.py" requested "$SHOT_RECORD" "$@" \
            >"$SHOT_WORK/requested.txt" && return 0
        sleep 0.5
    done
    return 1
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
click $((322 + 90 + 16)) $((435 + 120 + 20))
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
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl"
status=$?
for name in requested map marker; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb crusade"
