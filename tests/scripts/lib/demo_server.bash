# Sourced by the scripts that run the client under Xvfb against the test server's demo.

# start_demo_server WORK SOURCE_DIR: starts the demo servers (the scenario demo_scenario names,
# else the demo) on free ports, recording what they receive in WORK/record.jsonl, and points
# the client's data tree WORK/data at the login server (client.cfg). Sets server_pid. Fails, saying why, when the server reports no port.
start_demo_server() {
    local work=$1 source_dir=$2
    # The interpreter itself, not the python3 function of lib/python.bash: a function in the
    # background runs in a subshell, whose pid the clean-up would stop, leaving the server.
    "${KV_PYTHON:-python3}" -B "$source_dir/tests/server/server.py" --scenario "${demo_scenario:-demo}" \
        --login-port 0 --quiet \
        --record "$work/record.jsonl" \
        >"$work/server.txt" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 50); do
        grep -q '^login-port ' "$work/server.txt" && break
        sleep 0.1
    done
    local port
    port=$(sed -n 's/^login-port //p' "$work/server.txt")
    if [[ -z "$port" ]]; then
        echo "FAIL: the test server did not start"
        return 1
    fi
    echo "login_server_port = $port" >"$work/data/client.cfg"
}
