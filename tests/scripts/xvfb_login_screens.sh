#!/usr/bin/env bash
# The windowed client under Xvfb against the test server's demo: the main menu's log-in button
# opens the login screen, typing and Connect reach the character selection; screenshots (xwd)
# of both screens are not blank and differ from each other.
# Skipped when xvfb-run, xwd or xdotool is not installed.
set -uo pipefail

client=${1:?usage: xvfb_login_screens.sh PATH_TO_CLIENT}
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
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [[ -n "${KV_SHOT_KEEP:-}" ]] && cp "$work"/*.xwd "$work"/*.txt "$KV_SHOT_KEEP"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/data" "$work/config"
source "$here/lib/sample_data.bash"
sample_data "$work/data" "$source_dir" "$work/generate.log" || exit 1

# The demo servers on free ports; the client finds the login server through client.cfg.
source "$here/lib/demo_server.bash"
start_demo_server "$work" "$source_dir" || exit 1

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/ready.bash"
"$SHOT_CLIENT" >"$SHOT_WORK/stdout.txt" 2>"$SHOT_WORK/stderr.txt" &
pid=$!
shot() { xwd -root -silent -out "$SHOT_WORK/$1.xwd"; }
# The main menu is drawn, so the window is there.
if ! wait_ready "$SHOT_WORK/stdout.txt" "$pid" >/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    exit 1
fi
window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1)
if [[ -z "$window" ]]; then
    kill -TERM "$pid" 2>/dev/null
    exit 1
fi
click() {
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 mouseup 1
    sleep 0.7
}
shot menu
click 580 234  # the log-in button of the 800x600 menu
shot login
click 400 240
xdotool type --delay 60 demo1
click 400 270
xdotool type --delay 60 secret
click 250 390  # Connect
# The server answers the account login; the selection screen follows its reply.
wait_ready "$SHOT_WORK/stdout.txt" "$pid" 120 select-character >/dev/null
shot select
kill -TERM "$pid" 2>/dev/null
wait "$pid"
exit 0
INSIDE

(
    cd "$work/data" &&
        env SHOT_CLIENT="$client" SHOT_WORK="$work" SHOT_LIB="$here" KESTROVIA_READY=1 \
            KESTROVIA_WINDOWED=1 KESTROVIA_NO_AUDIO=1 \
            SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KESTROVIA_CONFIG_DIR="$work/config" \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            timeout $((300 * ${KV_TEST_TIME_SCALE:-1})) xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"
)
status=$?
failed=0
for name in login select; do
    if [[ ! -f "$work/$name.xwd" ]]; then
        echo "FAIL: no screenshot of the $name screen"
        failed=1
        continue
    fi
    colours=$(python3 -B "$here/xwd_picture.py" colours "$work/$name.xwd")
    echo "$name screen: $colours colours"
    [[ "$colours" -ge 8 ]] || { echo "FAIL: the $name screen is blank"; failed=1; }
done
# The selection screen follows the account login that the server answered.
if ! grep -q '"body": "98fa0000' "$work/record.jsonl" 2>/dev/null; then
    echo "FAIL: the login server received no account login"
    failed=1
fi
if [[ $failed -eq 0 ]]; then
    for pair in "menu login" "login select"; do
        set -- $pair
        if cmp -s "$work/$1.xwd" "$work/$2.xwd"; then
            echo "FAIL: the $2 screen did not follow the $1 screen"
            failed=1
        fi
    done
fi
if [[ $status -ne 0 || $failed -ne 0 ]]; then
    echo "--- client stderr ---"
    cat "$work/stderr.txt" 2>/dev/null
    exit 1
fi
echo "xvfb login screens: passed"
