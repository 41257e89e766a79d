#!/usr/bin/env bash
# The windowed client under Xvfb keeps a friend as a player would against the test server's
# demo: with two friends kept in the character's FriendList.txt from an earlier session, logs
# in with typed keys, enters the world, points at bare ground and presses Ctrl+F, which opens
# the friends dialog and adds no one (whoever was drawn last elsewhere on the screen), presses
# it again to close the dialog, points at the demo player Cyrene and presses Ctrl+F (the
# friend is added after the two kept ones, which stay in the file), then points at the ground
# and presses Ctrl+F, which opens the friends dialog; after the server's answer its first row
# shows the first kept friend, Doran, "ON LINE" in green. The server's record holds the query
# for Cyrene's state, and a capture shows the dialog.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_friends.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r friend_x friend_y < <(python3 -B "$here/lib/friends_view.py" player Cyrene)
read -r ground_x ground_y < <(python3 -B "$here/lib/friends_view.py" ground)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
# The friends of an earlier session, kept before the world is entered: Doran is a player of the
# demo world (on line), Osric is not.
mkdir -p DATA/Aldric
printf 'Doran\nOsric\n' >DATA/Aldric/FriendList.txt
enter_demo_world_shown

# Ctrl held while the key goes down and up, each step long enough for a frame to see it.
press_ctrl() {
    xdotool keydown ctrl sleep 0.2 keydown "$1" sleep 0.2 keyup "$1" sleep 0.2 keyup ctrl
}
# The friends dialog's first row (Doran) shows its green state.
friends_shown() { python3 -B "$SHOT_LIB/lib/world_view.py" colour "$1" 0 255 0 455 58 540 76 15; }

# Ctrl+F with the pointer on bare ground, the demo's players and corpses drawn elsewhere: the
# dialog opens and the file keeps its two friends.
xdotool mousemove --window "$window" "$GROUND_X" "$GROUND_Y" sleep 0.5
press_ctrl f
shown friends-ground world_view.py colour 0 255 0 455 58 540 76 15 ||
    fail "Ctrl+F on the ground does not open the friends dialog"
cp DATA/Aldric/FriendList.txt "$SHOT_WORK/friend-list-ground.txt"
[[ "$(cat DATA/Aldric/FriendList.txt)" == $'Doran\nOsric' ]] ||
    fail "Ctrl+F on the ground added a friend"
# Pressed again, it closes the dialog.
press_ctrl f
for ((i = 0; i < tries; ++i)); do
    shot friends-closed
    friends_shown "$SHOT_WORK/friends-closed.xwd" >/dev/null || break
    sleep 0.3
done
friends_shown "$SHOT_WORK/friends-closed.xwd" >/dev/null && fail "Ctrl+F again leaves the dialog open"

# Ctrl+F with the pointer on the other player adds it to the friend list and its file.
xdotool mousemove --window "$window" "$FRIEND_X" "$FRIEND_Y" sleep 0.5
press_ctrl f
for ((i = 0; i < tries; ++i)); do
    grep -qx Cyrene DATA/Aldric/FriendList.txt && break
    sleep 0.3
done
cp DATA/Aldric/FriendList.txt "$SHOT_WORK/friend-list.txt"
# The friend joins the kept ones; none of them is lost.
[[ "$(cat DATA/Aldric/FriendList.txt)" == $'Doran\nOsric\nCyrene' ]] ||
    fail "FriendList.txt does not hold Doran, Osric and Cyrene in that order"
# On the ground the key opens the dialog at (310, 10); the first row's state is green once the
# server has answered.
xdotool mousemove --window "$window" "$GROUND_X" "$GROUND_Y" sleep 0.5
press_ctrl f
shown friends world_view.py colour 0 255 0 455 58 540 76 15 ||
    fail "the friends dialog does not show Doran on line"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    FRIEND_X="$friend_x" FRIEND_Y="$friend_y" GROUND_X="$ground_x" GROUND_Y="$ground_y"
status=$?
for name in world friends-ground friend-list-ground friends friend-list; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! python3 -B "$here/lib/friends_view.py" sent "$work/record.jsonl" Cyrene; then
    failed=1
fi
finish_demo_run $status "xvfb friends"
