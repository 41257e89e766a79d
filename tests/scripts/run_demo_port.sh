#!/usr/bin/env bash
# scripts/run-demo past a taken login port, on a copy of the script whose defaults name a port
# this test holds: the default taken, the test server takes a free port and the client's
# client.cfg names it; a port given (KV_LOGIN_PORT) that is taken is refused before anything
# runs; the default free, it is the one used. A stand-in for the client reads the port from
# client.cfg in the tree where run-demo starts it and logs in to the demo account there (the
# demo's character list comes back), so that the port is the test server's and not the holder's.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/python.bash"
source_dir="${KV_SOURCE_DIR:-$here/../..}"
source_dir=$(realpath "$source_dir")
work=$(mktemp -d)
holder=
cleanup() {
    [[ -n "$holder" ]] && kill "$holder" 2>/dev/null && wait "$holder" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1"
    for f in "$work"/*.txt; do
        [[ -f "$f" ]] && { echo "--- $(basename "$f") ---"; cat "$f"; }
    done
    exit 1
}

# The copy: run-demo itself, defaults naming the held port, the server and the generator.
root="$work/root"
mkdir -p "$root/scripts" "$root/config" "$root/tools" "$root/tests"
cp "$source_dir/scripts/run-demo" "$root/scripts/"
ln -s "$source_dir/tools/sampledata" "$root/tools/sampledata"
ln -s "$source_dir/tests/server" "$root/tests/server"

# A free port held open by a listener that answers nothing (the interpreter itself: the python3
# function would run in a subshell, whose pid the clean-up would stop, leaving the listener).
"$KV_PYTHON" -B -c 'import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(900)' >"$work/held.txt" &
holder=$!
for _ in $(seq 1 50); do
    [[ -s "$work/held.txt" ]] && break
    sleep 0.1
done
held=$(cat "$work/held.txt")
[[ -n "$held" ]] || fail "no port to hold"
sed "s/^login_server_port = .*/login_server_port = $held/" "$source_dir/config/defaults.cfg" \
    >"$root/config/defaults.cfg"

# The stand-in client: logs in on the port of client.cfg in its working folder and prints it.
cat >"$work/client" <<EOF
#!/usr/bin/env bash
exec "$KV_PYTHON" -B - "$source_dir/tests/server" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[1])
import messages as m
from test_server import Client, login_request
port = int(re.search(r"^login_server_port = (\d+)$", open("client.cfg").read(), re.M)[1])
client = Client(port)
client.send(login_request("demo1"))
reply = client.receive()
assert m.parse_character_list_reply(reply)["characters"], reply
print(f"logged in on port {port}")
PY
EOF
chmod +x "$work/client"

# run NAME [VAR=VALUE...]: runs the copy of run-demo with the stand-in; its output in NAME.txt.
run() {
    local name=$1
    shift
    env "$@" timeout $((300 * ${KV_TEST_TIME_SCALE:-1})) bash "$root/scripts/run-demo" \
        "$work/client" >"$work/$name.txt" 2>&1
}

run taken || fail "run-demo did not get past its taken default port"
grep -q "port $held is in use" "$work/taken.txt" || fail "run-demo did not say the port is taken"
port=$(sed -n 's/^logged in on port //p' "$work/taken.txt")
[[ -n "$port" && "$port" != "$held" ]] || fail "the client did not log in on another port"

run given KV_LOGIN_PORT="$held" && fail "run-demo went on with a given port that is taken"
grep -q "cannot listen on port $held" "$work/given.txt" || fail "no word of the given port"
[[ ! -d "$root/sample" || "$(sed -n 's/^login_server_port = //p' "$root/sample/client.cfg")" == "$port" ]] ||
    fail "a refused port reached client.cfg"

kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=
run free || fail "run-demo failed on its free default port"
grep -q "^logged in on port $held$" "$work/free.txt" || fail "the default port was not the one used"
[[ "$(grep -c login_server_port "$root/sample/client.cfg")" == 1 ]] ||
    fail "client.cfg names the port more than once"
echo "run-demo port: passed"
