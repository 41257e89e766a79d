# Sourced by the scripts that drive the windowed client under Xvfb against the test server's
# demo: outside Xvfb, the run's work folder with its sample data, the demo servers and the run of
# a script inside Xvfb; inside it, the client started, captured, clicked, logged in and brought
# into the world.

source "$(dirname "${BASH_SOURCE[0]}")/python.bash"

# begin_demo_run USAGE CLIENT: exits with 0 ("skipped") when a tool is missing; sets client (made
# absolute), here (the scripts' folder), source_dir, work, server_pid and failed; installs the
# clean-up that stops the servers and keeps the captures, turned into PNG files too (in
# KV_SHOT_KEEP when it names a folder, else in the work folder after a failure); puts the sample
# data in place and starts the demo servers. Exits with 1 when either fails.
begin_demo_run() {
    client=${2:?usage: $1 PATH_TO_CLIENT}
    for tool in xvfb-run xwd xdotool python3; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 0
        fi
    done
    client=$(realpath "$client")
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    source_dir="${KV_SOURCE_DIR:-$here/../..}"
    work=$(mktemp -d)
    server_pid=
    failed=0
    trap end_demo_run EXIT
    mkdir -p "$work/data" "$work/config"
    source "$here/lib/sample_data.bash"
    if ! sample_data "$work/data" "$source_dir" "$work/generate.log"; then
        failed=1
        exit 1
    fi
    source "$here/lib/demo_server.bash"
    if ! start_demo_server "$work" "$source_dir"; then
        failed=1
        exit 1
    fi
}

end_demo_run() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    # PNG files only for captures that are kept: the conversion takes a while per capture.
    if [[ $failed -ne 0 || -n "${KV_SHOT_KEEP:-}" ]]; then
        for shot in "$work"/*.xwd; do
            [[ -f "$shot" ]] && python3 -B "$here/xwd_picture.py" png "$shot" "${shot%.xwd}.png"
        done
    fi
    [[ -n "${KV_SHOT_KEEP:-}" ]] &&
        cp "$work"/*.xwd "$work"/*.png "$work"/*.txt "$work"/*.jsonl "$KV_SHOT_KEEP"/ 2>/dev/null
    if [[ $failed -ne 0 && -z "${KV_SHOT_KEEP:-}" ]]; then
        echo "the captures are kept in $work"
    else
        rm -rf "$work"
    fi
}

# run_under_xvfb SCRIPT [NAME=VALUE...]: runs the inside script under Xvfb in the data folder,
# with the client's environment (readiness lines, a window, no audio), SHOT_CLIENT, SHOT_WORK
# and SHOT_LIB, and the variables given. Returns the script's status. A script that sets
# xvfb_screen (WIDTHxHEIGHTxDEPTH, default 1024x768x24) runs on a screen of that size, and one
# that sets xvfb_windowed=0 runs the client full screen.
run_under_xvfb() {
    local script=$1
    shift
    (
        cd "$work/data" &&
            env SHOT_CLIENT="$client" SHOT_WORK="$work" SHOT_LIB="$here" "$@" \
                KESTROVIA_READY=1 KESTROVIA_WINDOWED="${xvfb_windowed:-1}" KESTROVIA_NO_AUDIO=1 \
                SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
                KESTROVIA_CONFIG_DIR="$work/config" \
                ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
                timeout $((300 * ${KV_TEST_TIME_SCALE:-1})) \
                xvfb-run -a -s "-screen 0 ${xvfb_screen:-1024x768x24}" bash "$script"
    )
}

# finish_demo_run STATUS TITLE: with the inside script's status, ends the run: failed (with the
# client's standard error) when the status or an earlier check failed, else passed.
finish_demo_run() {
    if [[ $1 -ne 0 || $failed -ne 0 ]]; then
        failed=1
        echo "--- client stderr ---"
        cat "$work/stderr.txt" 2>/dev/null
        exit 1
    fi
    echo "$2: passed"
}

# --- Inside Xvfb ---------------------------------------------------------------------------------

# start_client: starts the client with its output in SHOT_WORK, waits for the main menu and
# finds its window; sets pid, window and tries (how often a capture is retaken).
start_client() {
    source "$SHOT_LIB/lib/ready.bash"
    "$SHOT_CLIENT" >"$SHOT_WORK/stdout.txt" 2>"$SHOT_WORK/stderr.txt" &
    pid=$!
    tries=$((20 * ${KV_TEST_TIME_SCALE:-1}))
    wait_ready "$SHOT_WORK/stdout.txt" "$pid" >/dev/null || fail "no main menu"
    window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1)
    [[ -n "$window" ]] || fail "no window"
}

# shown NAME LIB CHECK...: captures the window until the check of the lib (a checker in
# SHOT_LIB/lib) passes on the capture (the picture animates, and a dialog shows from the next
# frame), or fails after a while; the check's report goes to NAME.txt.
shown() {
    local name=$1 lib=$2
    shift 2
    for ((i = 0; i < tries; ++i)); do
        shot "$name"
        python3 -B "$SHOT_LIB/lib/$lib" "$1" "$SHOT_WORK/$name.xwd" "${@:2}" \
            >"$SHOT_WORK/$name.txt" && return 0
        sleep 0.3
    done
    return 1
}

# changed NAME BEFORE LEFT TOP RIGHT BOTTOM: captures the window as NAME until the rectangle
# differs from the capture BEFORE (a bar or a dialog came or went), or fails after a while; the
# check's report goes to NAME.txt.
changed() {
    local name=$1 before=$2
    shift 2
    for ((i = 0; i < tries; ++i)); do
        shot "$name"
        python3 -B "$SHOT_LIB/lib/world_view.py" differs "$SHOT_WORK/$before.xwd" \
            "$SHOT_WORK/$name.xwd" "$@" >"$SHOT_WORK/$name.txt" && return 0
        sleep 0.3
    done
    return 1
}

# covered NAME BEFORE LEFT TOP RIGHT BOTTOM: as changed, until most of the rectangle differs
# (a dialog's box came there).
covered() { shown "$1" crafting_view.py covers "$SHOT_WORK/$2.xwd" "${@:3}"; }

# checked NAME LIB ARG...: runs the checker LIB (in SHOT_LIB/lib) with the arguments until it
# passes (a check of the server's record, which fills as the client's messages arrive), or
# fails after a while (tries, scaled by KV_TEST_TIME_SCALE); the check's report goes to NAME.txt.
checked() {
    local name=$1 lib=$2
    shift 2
    for ((i = 0; i < tries; ++i)); do
        python3 -B "$SHOT_LIB/lib/$lib" "$@" >"$SHOT_WORK/$name.txt" && return 0
        sleep 0.5
    done
    return 1
}

# received NAME [COUNT] [FIELD=VALUE...]: waits until the server's record holds COUNT (default
# 1) messages named NAME with those fields (lib/record_view.py), so that a script goes on, or
# ends, once what the client sent has reached the server; fails after a while, as checked.
received() { checked received record_view.py holds "$SHOT_WORK/record.jsonl" "$@"; }

# saved GLOB: waits until a file matches the pattern (a picture PrintScreen saved); fails after
# a while.
saved() {
    for ((i = 0; i < tries; ++i)); do
        compgen -G "$1" >/dev/null && return 0
        sleep 0.3
    done
    return 1
}

fail() {
    echo "FAIL: $1"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    exit 1
}

shot() { xwd -id "$window" -silent -out "$SHOT_WORK/$1.xwd"; }

# key NAME: a hot key pressed with the pointer over the ground.
key() {
    xdotool mousemove --window "$window" 300 200
    xdotool key --delay 120 "$1"
    sleep 0.5
}

# count_under X Y: the box of a bag item's count, written under its picture's middle at X, Y.
count_under() { echo "$(($1 - 1)) $(($2 + 6)) $(($1 + 21)) $(($2 + 15))"; }

# A click held long enough for a frame of a busy client to see the button down; what it
# changes is waited for by the captures that check it.
click() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2 mouseup 1
    sleep 0.3
}

# drag FROM_X FROM_Y Y X...: presses the mouse at the first point, moves it across the screen
# through each X on the row Y, as a hand does, and lets go over the last.
drag() {
    local y=$3
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3
    for x in "${@:4}"; do
        xdotool mousemove --window "$window" "$x" "$y" sleep 0.1
    done
    xdotool sleep 0.3 mouseup 1
}

# drag_to X Y TO_X TO_Y: presses at one point, moves over in steps and lets go at the other.
drag_to() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3
    for step in 1 2 3 4; do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 4)) \
            $(($2 + ($4 - $2) * step / 4)) sleep 0.1
    done
    xdotool sleep 0.3 mouseup 1
    sleep 0.3
}

# A right click on a dialog closes it.
close_at() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 3
    sleep 0.6
}

# menu_corner X Y: the corner of the menu a click (or a drop) at (X, Y) opens, 117 left of and
# 50 above it and kept on the screen, in menu_x and menu_y; its first row of buttons lies 55..70
# below its corner, the second 70..85.
menu_corner() {
    menu_x=$(($1 - 117 < 0 ? 0 : $1 - 117))
    menu_y=$(($2 - 50 < 0 ? 0 : $2 - 50))
}

# open_menu NAME BEFORE NPC_X NPC_Y WHY: clicks the NPC and waits for its menu to change the
# capture BEFORE (captured as NAME), or fails with WHY; menu_x and menu_y are its corner.
open_menu() {
    click "$3" "$4"
    menu_corner "$3" "$4"
    changed "$1" "$2" "$menu_x" "$menu_y" $((menu_x + 250)) $((menu_y + 85)) || fail "$5"
}

# menu NAME BEFORE NPC_X NPC_Y: points at the NPC until its name shows below the pointer (the
# world has picked it), then opens its menu (open_menu).
menu() {
    xdotool mousemove --window "$window" "$3" "$4"
    changed "$1-hover" "$2" "$3" $(($4 + 15)) $(($3 + 110)) $(($4 + 50)) ||
        fail "no name under the pointer for $1"
    open_menu "$1" "$2" "$3" "$4" "no menu for $1"
}

# say TEXT: a chat line typed in the world and sent with Enter.
say() {
    xdotool mousemove --window "$window" 300 200
    xdotool type --delay 80 "$1"
    sleep 0.2
    xdotool key --delay 120 Return
}

# bag_x X, bag_y Y: the screen point of a bag position, the inventory's corner at 800 x 600
# plus its panel's offset.
bag_x() { echo $((490 + 32 + $1)); }
bag_y() { echo $((310 + 44 + $1)); }

# log_in_demo: logs in to the demo account with typed keys (800 x 600) and waits for the
# character selection.
log_in_demo() {
    click 580 234  # the log-in button of the 800x600 menu
    click 400 240
    xdotool type --delay 60 demo1
    click 400 270
    xdotool type --delay 60 secret
    click 250 390  # Connect
    wait_ready "$SHOT_WORK/stdout.txt" "$pid" 120 select-character >/dev/null ||
        fail "no character selection"
}

# enter_selected: Enter on the selection screen enters the world with the selected character.
enter_selected() {
    xdotool key --window "$window" Return
    wait_ready "$SHOT_WORK/stdout.txt" "$pid" 120 in-world >/dev/null ||
        fail "the world was not entered"
}

# enter_demo_world: logs in and enters the world with the character the selection screen
# selects first.
enter_demo_world() {
    log_in_demo
    enter_selected
}

# enter_demo_world_shown: starts the client, logs in, enters the world and waits until a
# capture shows the player where the server placed it (START_X, START_Y, FACING).
enter_demo_world_shown() {
    start_client
    enter_demo_world
    shown world world_view.py world "$START_X" "$START_Y" "$FACING" ||
        fail "the world is not shown as the server placed it"
}

# stop_client: ends the client and the inside script with success.
stop_client() {
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    exit 0
}
