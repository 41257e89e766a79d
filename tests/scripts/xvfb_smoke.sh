#!/usr/bin/env bash
# Windowed smoke test of the SDL client under Xvfb: it starts and reaches the main menu, and on
# a termination request (what closing the window amounts to without a window
# manager) leaves with exit code 0 and no sanitizer report. Skipped without xvfb-run.
#
# Two runs: one with SDL's default (OpenGL through Mesa) renderer and leak detection off, because
# Mesa's driver is unloaded at SDL_Quit and leaves blocks that LeakSanitizer cannot attribute to
# any library (so no suppression by library name could cover them); and one with SDL's software
# renderer and no OpenGL at all, with leak detection on.
set -uo pipefail

client=${1:?usage: xvfb_smoke.sh PATH_TO_CLIENT}
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: xvfb-run is not installed"
    exit 0
fi
if [[ ! -x "$client" ]]; then
    echo "FAIL: no client at $client"
    exit 1
fi
client=$(realpath "$client")
ready="$(cd "$(dirname "$0")" && pwd)/lib/ready.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sample data tree, so that the client finds what its loader needs in its working directory.
sample="$work/sample"
source "$(dirname "$ready")/sample_data.bash"
sample_data "$sample" "${KV_SOURCE_DIR:-$(dirname "$0")/../..}" "$work/generate.log" || exit 1

# Runs inside the X server: start the client, wait for the main menu, ask it to terminate, and
# exit with its exit status (125 when it ended by itself or never reached the menu, 126 when it
# showed a message box, 124 when it would not leave).
cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SMOKE_READY"
"$SMOKE_CLIENT" >"$SMOKE_RUN/stdout.txt" 2>"$SMOKE_RUN/stderr.txt" &
pid=$!
if ! wait_ready "$SMOKE_RUN/stdout.txt" "$pid" >/dev/null; then
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid"
        if grep -q "kestrovia: message box" "$SMOKE_RUN/stderr.txt"; then
            # A message box waits for a click that never comes here: no run without a user
            # shows one.
            echo "client showed a message box" >"$SMOKE_RUN/verdict.txt"
            exit 126
        fi
        echo "client never reached the main menu" >"$SMOKE_RUN/verdict.txt"
        exit 125
    fi
    wait "$pid"
    echo "client ended by itself before the main menu with status $?" >"$SMOKE_RUN/verdict.txt"
    exit 125
fi
kill -TERM "$pid"
for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
    echo "client still running 20 s after SIGTERM" >"$SMOKE_RUN/verdict.txt"
    exit 124
fi
wait "$pid"
status=$?
echo "client exit status $status" >"$SMOKE_RUN/verdict.txt"
exit "$status"
INSIDE

# run_client NAME [VAR=VALUE...]: one run in a fresh working directory and configuration folder.
failed=0
run_client() {
    local name=$1
    shift
    local run="$work/$name"
    mkdir -p "$run/config" "$run/data"
    cp -R "$sample/." "$run/data/"
    (
        cd "$run/data" &&
            env "$@" SMOKE_CLIENT="$client" SMOKE_RUN="$run" SMOKE_READY="$ready" KESTROVIA_READY=1 \
                KESTROVIA_WINDOWED=1 KESTROVIA_NO_AUDIO=1 SDL_AUDIODRIVER=dummy \
                KESTROVIA_CONFIG_DIR="$run/config" \
                timeout $((240 * ${KV_TEST_TIME_SCALE:-1})) xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"
    )
    local status=$?
    echo "--- $name: client stderr ---"
    cat "$run/stderr.txt" 2>/dev/null
    echo "--- $name: $(cat "$run/verdict.txt" 2>/dev/null || echo "no verdict")"
    if [[ $status -ne 0 ]]; then
        echo "FAIL ($name): exit status $status (124: would not leave or timed out, 125: ended early, 126: message box)"
        failed=1
    fi
    if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$run/stderr.txt" 2>/dev/null; then
        echo "FAIL ($name): sanitizer report on standard error"
        failed=1
    fi
}

asan_options=${ASAN_OPTIONS:-}
run_client default-renderer ASAN_OPTIONS="${asan_options:+$asan_options:}detect_leaks=0"
run_client software-renderer SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

if [[ $failed -eq 0 ]]; then
    echo "xvfb smoke: passed"
fi
exit "$failed"
