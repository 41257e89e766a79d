#!/usr/bin/env bash
# The windowed client under Xvfb keeps its drawn arrow under the system pointer, with the mouse
# in relative mode (the default, no settings file) and in absolute mode (the character's
# "ModernMouse" setting): it logs in, enters the world and logs out; back at the main menu, whose
# first frame centres the cursor, the pointer goes to five points of the window and each capture
# shows the arrow's corner within a pixel of the pointer; the same in the world after a second
# log-in, where Ctrl+B sent as one burst steps the bottom panel; after a second log-out a click
# on EXIT under the pointer ends the client.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_pointer.sh "${1:-}"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"

# The pointer's place in the window, as the X server has it (the client may have moved it).
pointer() {
    local x y wx wy
    eval "$(xdotool getmouselocation --shell)"
    x=$X y=$Y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo $((x - X)) $((y - Y))
}

# points NAME: moves the pointer to five points of the window, one in each corner's reach and
# the lower right where the bottom panel lies, and checks each capture for the arrow under it.
points() {
    local name=$1 n=0
    for point in "120 90" "690 110" "300 200" "90 520" "760 575"; do
        n=$((n + 1))
        set -- $point
        xdotool mousemove --window "$window" "$1" "$2"
        read -r px py < <(pointer)
        [[ $px -eq $1 && $py -eq $2 ]] ||
            fail "$name: the pointer went to ($px, $py), not to ($1, $2)"
        shown "$MODE-$name-$n" pointer_view.py arrow "$px" "$py" ||
            fail "$name: the arrow is not under the pointer at ($px, $py)"
    done
}

# log_out NAME: the system menu's logout button (800 x 600), then the countdown to the main
# menu, waited for until a capture shows the menu of the start.
log_out() {
    xdotool key --delay 120 F12
    sleep 0.5
    click 577 515
    for ((i = 0; i < tries * 3; ++i)); do
        shot "$MODE-$1"
        python3 -B "$SHOT_LIB/lib/pointer_view.py" same "$SHOT_WORK/$MODE-$1.xwd" \
            "$SHOT_WORK/$MODE-start.xwd" >"$SHOT_WORK/$MODE-$1.txt" && return 0
        sleep 0.5
    done
    fail "the logout does not reach the main menu"
}

# log_in_again: the main menu's readiness line and the selection's come once a run: the selection
# is waited for in the captures, and the world's entry by its readiness line's second showing.
log_in_again() {
    click 580 234
    click 400 240
    xdotool type --delay 60 demo1
    click 400 270
    xdotool type --delay 60 secret
    click 250 390
    shown "$MODE-select-again" world_view.py select || fail "no character selection again"
    xdotool key --window "$window" Return
    for ((i = 0; i < tries * 6; ++i)); do
        [[ $(grep -c '^kestrovia: ready in-world' "$SHOT_WORK/stdout.txt") -ge 2 ]] && return 0
        sleep 0.5
    done
    fail "the world was not entered again"
}

# The character's settings: absolute mode by its "ModernMouse" option; the sample tree's own
# settings (ModernMouse = 0) for relative mode.
if [[ $MODE == absolute ]]; then
    mkdir -p "$SHOT_WORK/data/DATA/Aldric"
    printf 'ModernMouse = 1\r\n' >"$SHOT_WORK/data/DATA/Aldric/Settings.cfg"
fi
start_client
# The main menu as the program starts, which the log-outs come back to.
shot "$MODE-start"
enter_demo_world
shown "$MODE-world" world_view.py world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown as the server placed it"
log_out menu
points menu
# The log-in again from the main menu reaches the world with the pointer where the arrow is.
log_in_again
shown "$MODE-world-again" world_view.py world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown again"
points world
# Ctrl+B as one burst, its four key events within a frame (Ctrl's release may come before the
# letter's), steps the bottom panel all the same.
shot "$MODE-before-burst"
xdotool key ctrl+b
changed "$MODE-burst" "$MODE-before-burst" 0 540 800 600 || fail "Ctrl+B as one burst does nothing"
log_out menu-again
# EXIT, the third button of the 800 x 600 menu, under the pointer: the client ends.
click 580 329
for ((i = 0; i < tries * 4; ++i)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "a click on EXIT does not end the client"
wait "$pid"
exit 0
INSIDE

read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
status=0
for mode in relative absolute; do
    : >"$work/stdout.txt"
    run_under_xvfb "$work/inside.sh" MODE="$mode" \
        START_X="$start_x" START_Y="$start_y" FACING="$facing" || status=1
    for report in "$work/$mode"-*.txt; do
        [[ -f "$report" ]] && { echo "--- $(basename "$report" .txt) ---"; cat "$report"; }
    done
    [[ $status -eq 0 ]] || break
done
finish_demo_run $status "xvfb pointer"
