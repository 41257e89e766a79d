#!/usr/bin/env bash
# The windowed client under Xvfb chats as a person would against the test server's demo: logs in
# with typed keys, enters the world with the first character, types a line and presses Enter.
# The server echoes the line as the player's own speech; the capture must show it in a balloon
# over the player, and, once F9 has opened the chat history, as the newest line of the history
# (lib/world_view.py counts the text's pixels). Skipped when xvfb-run, xwd or xdotool is not
# installed. The captures are kept on failure: in KV_SHOT_KEEP when it names a folder, else in
# the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_chat.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The balloon's white text over the player (whose cell's centre is at (400, 304)): none before
# the chat, so that the check below cannot pass on something else.
balloon="255 255 255 300 200 500 300"
python3 -B "$SHOT_LIB/lib/world_view.py" colour "$SHOT_WORK/world.xwd" $balloon 30 \
    >/dev/null && fail "white text over the player before any chat"

# A letter starts the chat line with it; Enter sends it.
xdotool mousemove --window "$window" 400 100
xdotool type --delay 80 "hello there"
sleep 0.2
xdotool key --delay 120 Return
received MSG_CHAT || fail "the chat line was not sent"
shown balloon world_view.py colour $balloon 30 || fail "no balloon over the player"

# F9 opens the chat history (at (205, 380) at 800x600): the echoed line is its newest, in the
# local speech colour on the bottom row.
xdotool key --delay 120 F9
shown history world_view.py colour 230 230 230 225 505 575 525 30 ||
    fail "the line is not in the history"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing"
status=$?
for name in world balloon history; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb chat"
