# Sourced by the scripts that run the client under Xvfb: waiting for the client's readiness
# lines (printed when KESTROVIA_READY=1) instead of sleeping for a fixed time.

source "$(dirname "${BASH_SOURCE[0]}")/python.bash"

# wait_ready FILE PID [SECONDS] [STATE]: waits until FILE, where the client's standard output
# goes, holds the readiness line of STATE (default main-menu), and prints the pid the line
# gives. Fails when PID ends first or after SECONDS (default 120) times KV_TEST_TIME_SCALE
# (default 1). The limit is generous: a run that goes well never waits for it.
wait_ready() {
    local file=$1 pid=$2 seconds=${3:-120} state=${4:-main-menu}
    local tenths=$((seconds * 10 * ${KV_TEST_TIME_SCALE:-1}))
    local ready
    for ((i = 0; i < tenths; ++i)); do
        ready=$(sed -n "s/^kestrovia: ready $state pid \\([0-9]*\\)\$/\\1/p" "$file" 2>/dev/null)
        if [[ -n "$ready" ]]; then
            echo "$ready"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
