#!/usr/bin/env bash
# The windowed client under Xvfb changes a setting as a person would against the test server's
# demo: logs in with typed keys, enters the world, opens the side menu with Ctrl+P, chooses the
# Settings tab, switches "Show Grid" on and saves; then closes the menu with Ctrl+P and opens it
# again. The character's settings file holds the grid switched on, and after the menu was closed
# (which reads the file back) it still does; a capture shows the settings page.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_settings.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The side menu stands at (30, 30), 281 wide: its tab bar, then the panel that slides open.
xdotool mousemove --window "$window" 500 300
sleep 0.2
xdotool keydown ctrl sleep 0.2 key --delay 150 p sleep 0.2 keyup ctrl
changed menu world 30 30 311 138 || fail "Ctrl+P does not open the side menu"
click 258 86  # the Settings tab of the lower row
changed settings menu 30 140 311 440 || fail "the Settings tab does not open its page"
sleep 0.5
shot settings-before
click 240 217  # Show Grid
changed grid-on settings-before 240 205 300 230 || fail "Show Grid does not change its value"
click 102 418  # Save
for ((i = 0; i < tries; ++i)); do
    settings=$(find . -iname Settings.cfg | head -n 1)
    [[ -n "$settings" ]] && grep -q "ShowGrid = 1" "$settings" && break
    sleep 0.3
done
grep -q "ShowGrid = 1" "$settings" || fail "the settings file does not hold the grid switched on"
shot saved
xdotool keydown ctrl sleep 0.2 key --delay 150 p sleep 0.2 keyup ctrl
changed closed saved 30 140 311 440 || fail "Ctrl+P does not close the side menu"
xdotool keydown ctrl sleep 0.2 key --delay 150 p sleep 0.2 keyup ctrl
changed reopened closed 30 30 311 138 || fail "Ctrl+P does not open the side menu again"
grep -q "ShowGrid = 1" "$settings" || fail "closing the menu lost the saved grid"
echo "$settings: $(grep ShowGrid "$settings")" >"$SHOT_WORK/settings-file.txt"
stop_client
INSIDE

run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing"
status=$?
for name in world menu settings grid-on closed reopened settings-file; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
finish_demo_run $status "xvfb settings"
