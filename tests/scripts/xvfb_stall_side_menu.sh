#!/usr/bin/env bash
# The windowed client under Xvfb opens the side menu three times in the stall scenario and
# stays connected: logs in with typed keys and enters the market, then presses Ctrl+P five
# times (open, close, open, close, open). Each opening sends the status and top-list requests,
# which the client counts as unconfirmed until answered; unanswered, six of them would drop the
# connection within seconds. The scenario answers them as the demo does, so the client goes on
# sending its keep-alive (one arrives after the third opening) and a chat line typed afterwards
# comes back as the player's balloon. The server's record holds the three pairs of requests.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario="$(cd "$(dirname "$0")/../server" && pwd)/stall.py"
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_stall_side_menu.sh "${1:-}"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
start_client
enter_demo_world
sleep 1
shot world

# ctrl_p: Ctrl held a moment around the letter, as a hand does.
ctrl_p() {
    xdotool mousemove --window "$window" 500 300
    sleep 0.2
    xdotool keydown ctrl sleep 0.2 key --delay 150 p sleep 0.2 keyup ctrl
}

# The side menu stands at (30, 30), 281 wide: its tab bar comes and goes with Ctrl+P.
ctrl_p
changed open-1 world 30 30 311 138 || fail "Ctrl+P does not open the side menu"
for n in 2 3; do
    ctrl_p
    changed "closed-$((n - 1))" "open-$((n - 1))" 30 30 311 138 ||
        fail "Ctrl+P does not close the side menu"
    ctrl_p
    changed "open-$n" "closed-$((n - 1))" 30 30 311 138 ||
        fail "Ctrl+P does not open the side menu again"
done
received MSG_STATUS_REQUEST 3 || fail "three status requests did not reach the server"
received MSG_TOP_LISTS_REQUEST 3 || fail "three top-list requests did not reach the server"

# Still connected after the lag watch had its time: a keep-alive (every 8 s) comes after the
# third opening, and a chat line is echoed as the player's balloon.
alive=$(grep -c '"name": "MSG_KEEP_ALIVE"' "$SHOT_RECORD")
for ((i = 0; i < 3 * tries; ++i)); do
    [[ $(grep -c '"name": "MSG_KEEP_ALIVE"' "$SHOT_RECORD") -gt $alive ]] && break
    sleep 0.5
done
[[ $(grep -c '"name": "MSG_KEEP_ALIVE"' "$SHOT_RECORD") -gt $alive ]] ||
    fail "no keep-alive after the third opening: the connection was dropped"
echo "keep-alives: $alive before, $(grep -c '"name": "MSG_KEEP_ALIVE"' "$SHOT_RECORD") after" \
    >"$SHOT_WORK/alive.txt"
# The balloon's white text over the player, whose cell's centre is at (400, 304).
say "still here"
received MSG_CHAT 1 text="still here" || fail "the chat line did not reach the server"
shown balloon world_view.py colour 255 255 255 300 200 500 300 30 ||
    fail "no balloon: the echo did not come back"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" SHOT_RECORD="$work/record.jsonl"
status=$?
for name in open-1 closed-1 open-2 closed-2 open-3 alive received balloon; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb stall side menu"
