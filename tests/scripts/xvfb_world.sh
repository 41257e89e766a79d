#!/usr/bin/env bash
# The windowed client under Xvfb does what a person would against the test server's demo: logs
# in with typed keys, finds both characters on the selection screen, presses Enter, and in the
# world finds the ground, the player and the demo world's other players, NPCs, monsters and
# corpses where the camera puts them; then clicks a cell three cells east of the player and
# checks the server's record for the three walk requests and the picture for the player
# standing where the walk ended, the others where they were and the fading corpse gone
# (lib/world_view.py does the checking). Then it steps the bottom panel through its three styles
# with Ctrl+B, opens the character dialog from the panel, starts the chat line by typing and
# saves a screenshot with PrintScreen, each seen in the captures or the data folder.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

client=${1:?usage: xvfb_world.sh PATH_TO_CLIENT}
for tool in xvfb-run xwd xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 0
    fi
done
client=$(realpath "$client")
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${KV_SOURCE_DIR:-$(dirname "$0")/../..}"
work=$(mktemp -d)
server_pid=
failed=0
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    for shot in "$work"/*.xwd; do
        [[ -f "$shot" ]] && python3 -B "$here/xwd_picture.py" png "$shot" "${shot%.xwd}.png"
    done
    [[ -n "${KV_SHOT_KEEP:-}" ]] &&
        cp "$work"/*.xwd "$work"/*.png "$work"/*.txt "$work"/*.jsonl "$KV_SHOT_KEEP"/ 2>/dev/null
    if [[ $failed -ne 0 && -z "${KV_SHOT_KEEP:-}" ]]; then
        echo "the captures are kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

mkdir -p "$work/data" "$work/config"
if ! python3 -B "$source_dir/tools/sampledata/generate.py" "$work/data" >"$work/generate.log" 2>&1; then
    cat "$work/generate.log"
    echo "FAIL: the sample data could not be generated"
    failed=1
    exit 1
fi

# The demo servers on free ports; the client finds the login server through client.cfg.
source "$here/lib/demo_server.bash"
if ! start_demo_server "$work" "$source_dir"; then
    failed=1
    exit 1
fi

# The player enters where the demo world puts it, facing south, and walks three cells east,
# along the main road.
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
east=3 steps=3

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/ready.bash"
"$SHOT_CLIENT" >"$SHOT_WORK/stdout.txt" 2>"$SHOT_WORK/stderr.txt" &
pid=$!
fail() {
    echo "FAIL: $1"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    exit 1
}
tries=$((20 * ${KV_TEST_TIME_SCALE:-1}))
shot() { xwd -id "$window" -silent -out "$SHOT_WORK/$1.xwd"; }
# shown NAME CHECK...: captures the window until the check of world_view.py passes on the
# capture (the picture animates, and the camera glides after a walk), or fails after a while.
shown() {
    local name=$1
    shift
    for ((i = 0; i < tries; ++i)); do
        shot "$name"
        python3 -B "$SHOT_LIB/lib/world_view.py" "$1" "$SHOT_WORK/$name.xwd" "${@:2}" \
            >"$SHOT_WORK/$name.txt" && return 0
        sleep 0.5
    done
    return 1
}
# The main menu is drawn, so the window is there.
wait_ready "$SHOT_WORK/stdout.txt" "$pid" >/dev/null || fail "no main menu"
window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1)
[[ -n "$window" ]] || fail "no window"
click() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 mouseup 1
    sleep 0.7
}
click 580 234  # the log-in button of the 800x600 menu
click 400 240
xdotool type --delay 60 demo1
click 400 270
xdotool type --delay 60 secret
click 250 390  # Connect
wait_ready "$SHOT_WORK/stdout.txt" "$pid" 120 select-character >/dev/null ||
    fail "no character selection"
shown select select || fail "the selection screen does not show both characters"

# Enter on the selected first slot enters the world with its character.
xdotool key --window "$window" Return
wait_ready "$SHOT_WORK/stdout.txt" "$pid" 120 in-world >/dev/null ||
    fail "the world was not entered"
# The readiness line comes with the world's data, before its first frame: the capture is
# retaken until the frame shows the world.
shown world world "$START_X" "$START_Y" "$FACING" ||
    fail "the world is not shown as the server placed it"

# A click on the cell three cells east of the player: the player's cell is at (400, 304).
click $((400 + 32 * STEPS)) 304
for ((i = 0; i < tries; ++i)); do
    [[ $(grep -c '"name": "MSG_MOTION_REQUEST"' "$SHOT_RECORD") -ge $STEPS ]] && break
    sleep 0.5
done
shown walked world $((START_X + STEPS)) "$START_Y" "$EAST" moved ||
    fail "the player does not stand where the walk ended"

# differs NAME1 NAME2 LEFT TOP RIGHT BOTTOM: the two captures differ in the rectangle.
differs() {
    python3 -B "$SHOT_LIB/lib/world_view.py" differs "$SHOT_WORK/$1.xwd" "$SHOT_WORK/$2.xwd" \
        "${@:3}" >>"$SHOT_WORK/keys.txt"
}
# Keys go through the X test extension to the window under the pointer, as a keyboard's would.
press() {
    xdotool key --delay 120 "$1"
    sleep 1
}
# Ctrl with a letter: the letter is released while Ctrl is still held, as a person does it
# (the game acts on the letter's release).
press_ctrl() {
    xdotool keydown ctrl sleep 0.2 keydown "$1" sleep 0.2 keyup "$1" sleep 0.2 keyup ctrl
    sleep 1
}
# The bottom panel in each style: Ctrl+B steps from the full panel to the small icon bar, to
# the gauges alone and back to the full panel, and each style draws the bottom strip anew.
panel="0 540 800 600"
shot panel-full
press_ctrl b
shot panel-small
press_ctrl b
shot panel-gauges
press_ctrl b
# The full panel goes from the bottom, the small icon bar at the top goes, the full panel is back.
small_bar="270 0 530 42"
differs panel-full panel-small $panel && differs panel-small panel-gauges $small_bar &&
    differs panel-gauges panel-full $panel || fail "the bottom panel styles do not show"
# The panel's character button opens the character dialog at its place.
shot before-dialog
click 520 573
shot character
differs before-dialog character 56 95 326 471 || fail "the character dialog does not open"
# A letter starts the chat line with it; PrintScreen saves a picture of the frame.
shot before-chat
xdotool type --delay 80 hello
sleep 1
shot chat
differs before-chat chat 0 530 300 548 || fail "typing does not start the chat line"
press Escape  # the chat line ends
press Print
ls "$SHOT_WORK"/data/SAVE/*.jpg >/dev/null 2>&1 || fail "PrintScreen saved no picture"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
exit 0
INSIDE

(
    cd "$work/data" &&
        env SHOT_CLIENT="$client" SHOT_WORK="$work" SHOT_LIB="$here" \
            SHOT_RECORD="$work/record.jsonl" \
            START_X="$start_x" START_Y="$start_y" FACING="$facing" EAST="$east" STEPS="$steps" \
            KESTROVIA_READY=1 KESTROVIA_WINDOWED=1 KESTROVIA_NO_AUDIO=1 \
            SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KESTROVIA_CONFIG_DIR="$work/config" \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            timeout $((300 * ${KV_TEST_TIME_SCALE:-1})) xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"
)
status=$?
for name in select world walked keys; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
# The walk's requests, read from their bytes: one a cell, from the entry cell east.
echo "--- record ---"
if ! python3 -B "$here/lib/world_view.py" walks "$work/record.jsonl" "$start_x" "$start_y" \
    "$east" "$steps"; then
    failed=1
fi
if [[ $status -ne 0 || $failed -ne 0 ]]; then
    failed=1
    echo "--- client stderr ---"
    cat "$work/stderr.txt" 2>/dev/null
    exit 1
fi
echo "xvfb world: passed"
