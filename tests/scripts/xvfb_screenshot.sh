#!/usr/bin/env bash
# The windowed client under Xvfb on the generated sample tree: after its loader it shows the
# main menu, and a screenshot of the screen (xwd) is not blank: it holds the menu's art.
# Skipped when xvfb-run or xwd is not installed.
set -uo pipefail

client=${1:?usage: xvfb_screenshot.sh PATH_TO_CLIENT}
for tool in xvfb-run xwd python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 0
    fi
done
client=$(realpath "$client")
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/data" "$work/config"
source "$here/lib/sample_data.bash"
sample_data "$work/data" "${KV_SOURCE_DIR:-$here/../..}" "$work/generate.log" || exit 1

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/ready.bash"
"$SHOT_CLIENT" >"$SHOT_WORK/stdout.txt" 2>"$SHOT_WORK/stderr.txt" &
pid=$!
status=1
if wait_ready "$SHOT_WORK/stdout.txt" "$pid" >/dev/null; then
    # The frame reaches the X screen a moment after the client presents it.
    for attempt in $(seq 1 20); do
        xwd -root -silent -out "$SHOT_WORK/screen.xwd" &&
            python3 -B "$SHOT_LIB/xwd_picture.py" menu "$SHOT_WORK/screen.xwd" \
                >"$SHOT_WORK/check.txt" 2>&1 && status=0 && break
        sleep 0.25
    done
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid"
exit "$status"
INSIDE

(
    cd "$work/data" &&
        env SHOT_CLIENT="$client" SHOT_WORK="$work" SHOT_LIB="$here" \
            KESTROVIA_READY=1 KESTROVIA_WINDOWED=1 KESTROVIA_NO_AUDIO=1 \
            SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KESTROVIA_CONFIG_DIR="$work/config" \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            timeout $((240 * ${KV_TEST_TIME_SCALE:-1})) xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"
)
status=$?
cat "$work/check.txt" 2>/dev/null
if [[ $status -ne 0 ]]; then
    echo "--- client stderr ---"
    cat "$work/stderr.txt" 2>/dev/null
    echo "FAIL: no screenshot showed the main menu"
    exit 1
fi
echo "xvfb screenshot: passed"
