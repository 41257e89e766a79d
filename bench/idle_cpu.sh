#!/usr/bin/env bash
# The client at rest: the release client under Xvfb logs in to the test server's demo, enters
# the world and stands still in the town for a while (30 s unless IDLE_SECONDS says otherwise)
# with the pointer over the ground. Reports the CPU time the process used in that time (user
# and system, from /proc, as a share of one core), its threads, the frames it showed per second
# and how many of them changed anything that was copied to the window (from the counts
# KESTROVIA_FRAME_COUNT makes it print). IDLE_DIALOG=bag opens the bag (F6) and the
# character dialog (the panel's button) before standing still. Not a test: run it on a quiet
# machine, with no build running, and compare runs made the same way.
#   bash bench/idle_cpu.sh build/release/kestrovia
# The client gets the environment `make run` gives it: a window, and the renderer and audio
# the client picks itself (the Xvfb session's choices of a software renderer and silent audio
# are taken back). IDLE_RENDER_DRIVER=<name> measures with SDL_RENDER_DRIVER set to that
# renderer (software, opengl) instead; SDL_FRAMEBUFFER_ACCELERATION is passed on when set.
# IDLE_PERF=<file> also records the client with `perf record` (DWARF call graphs) while it
# stands (into that file, an absolute path), for `perf report` to tell what its time went to.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/../tests/scripts/lib/demo_session.bash"
begin_demo_run idle_cpu.sh "${1:-}"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
unset SDL_RENDER_DRIVER SDL_AUDIODRIVER KESTROVIA_NO_AUDIO
[[ -n "$IDLE_RENDER_DRIVER" ]] && export SDL_RENDER_DRIVER="$IDLE_RENDER_DRIVER"
[[ -z "$SDL_FRAMEBUFFER_ACCELERATION" ]] && unset SDL_FRAMEBUFFER_ACCELERATION
start_client
log_in_demo
enter_selected
# The fade-in and the first messages of the world pass; the pointer rests over the ground.
xdotool mousemove --window "$window" 300 200
sleep 3
if [[ "$IDLE_DIALOG" == bag ]]; then
    xdotool key --delay 120 F6
    click 520 573
    xdotool mousemove --window "$window" 300 200
    sleep 2
fi

# cpu_ticks: user plus system time of the client so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# frames_now: the last "frames <count> at <ms>, <copied> copied, <rows> rows" line the client
# printed, as "count ms copied rows" (copied and rows 0 from a client that does not count them).
frames_now() {
    grep -o 'frames [0-9]* at [0-9]* ms[, 0-9a-z]*' "$SHOT_WORK/stderr.txt" | tail -n 1 |
        awk '{ print $2, $4, ($6 == "" ? 0 : $6), ($8 == "" ? 0 : $8) }'
}
ticks0=$(cpu_ticks)
start=$(date +%s.%N)
read -r frames0 ms0 copied0 rows0 < <(frames_now)
if [[ -n "$IDLE_PERF" ]]; then
    perf record -q --call-graph dwarf,16384 -F 997 -p "$pid" -o "$IDLE_PERF" -- sleep "$IDLE_SECONDS" 2>/dev/null
else
    sleep "$IDLE_SECONDS"
fi
ticks1=$(cpu_ticks)
end=$(date +%s.%N)
read -r frames1 ms1 copied1 rows1 < <(frames_now)
hz=$(getconf CLK_TCK)
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
awk -v t0="$ticks0" -v t1="$ticks1" -v hz="$hz" -v s="$start" -v e="$end" \
    -v f0="$frames0" -v f1="$frames1" -v m0="$ms0" -v m1="$ms1" -v c0="$copied0" \
    -v c1="$copied1" -v r0="$rows0" -v r1="$rows1" -v threads="$threads" 'BEGIN {
    wall = e - s
    printf "standing %.1f s: cpu %.2f s = %.1f%% of one core; %d threads; frames shown %.1f a second, %.1f copied, %.1f rows a frame copied\n",
        wall, (t1 - t0) / hz, 100 * (t1 - t0) / hz / wall, threads, 1000 * (f1 - f0) / (m1 - m0),
        1000 * (c1 - c0) / (m1 - m0), (f1 > f0 ? (r1 - r0) / (f1 - f0) : 0)
}' >"$SHOT_WORK/idle.txt"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" KESTROVIA_FRAME_COUNT=1 IDLE_SECONDS="${IDLE_SECONDS:-30}" \
    IDLE_RENDER_DRIVER="${IDLE_RENDER_DRIVER:-}" IDLE_DIALOG="${IDLE_DIALOG:-}" \
    IDLE_PERF="${IDLE_PERF:-}" \
    SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-}"
status=$?
[[ -f "$work/idle.txt" ]] && cat "$work/idle.txt"
finish_demo_run $status "idle cpu"
