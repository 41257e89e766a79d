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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generator="${KV_SOURCE_DIR:-$(dirname "$0")/../..}/tools/sampledata/generate.py"
mkdir -p "$work/data" "$work/config"
if ! python3 -B "$generator" "$work/data" >"$work/generate.log" 2>&1; then
    cat "$work/generate.log"
    echo "FAIL: the sample data could not be generated"
    exit 1
fi

# Reads an XWD screenshot (24 or 32 bits per pixel) and passes when
# the picture is the main menu: many colours, and the plain menu buttons' brown in quantity.
cat >"$work/check.py" <<'CHECK'
import struct
import sys

data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, bits_per_pixel, bytes_per_line = fields[0], fields[11], fields[12]
width, height, byte_order, ncolors = fields[4], fields[5], fields[7], fields[19]
masks = fields[14:17]
if bits_per_pixel not in (24, 32):
    sys.exit(f"unexpected {bits_per_pixel} bits per pixel")
step = bits_per_pixel // 8
start = header_size + ncolors * 12
order = "little" if byte_order == 0 else "big"


def component(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift


colours = set()
brown = 0
for y in range(0, height, 2):
    row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
    for x in range(0, width * step, 2 * step):
        value = int.from_bytes(row[x:x + step], order)
        r, g, b = (component(value, m) for m in masks)
        colours.add((r, g, b))
        if abs(r - 152) < 10 and abs(g - 123) < 10 and abs(b - 54) < 10:
            brown += 1
print(f"{len(colours)} colours, {brown} button pixels")
sys.exit(0 if len(colours) >= 8 and brown >= 1000 else 1)
CHECK

cat >"$work/inside.sh" <<'INSIDE'
set -u
"$SHOT_CLIENT" >"$SHOT_WORK/stdout.txt" 2>"$SHOT_WORK/stderr.txt" &
pid=$!
status=1
for attempt in $(seq 1 20); do
    sleep 1
    kill -0 "$pid" 2>/dev/null || break
    xwd -root -silent -out "$SHOT_WORK/screen.xwd" || continue
    if python3 -B "$SHOT_WORK/check.py" "$SHOT_WORK/screen.xwd" >"$SHOT_WORK/check.txt" 2>&1; then
        status=0
        break
    fi
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
exit "$status"
INSIDE

(
    cd "$work/data" &&
        env SHOT_CLIENT="$client" SHOT_WORK="$work" KESTROVIA_WINDOWED=1 KESTROVIA_NO_AUDIO=1 \
            SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KESTROVIA_CONFIG_DIR="$work/config" \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            timeout 90 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/inside.sh"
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
