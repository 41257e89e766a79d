#!/usr/bin/env bash
# The windowed client under Xvfb makes a guild as a person would against the test server's
# demo: logs in with typed keys as a character without a guild, clicks the guildhall officer and
# the first button of its menu, chooses "Make a new guild", types a name and presses Enter. The
# server's record holds the guild request with that name; the server confirms, and a capture
# shows the result page with the name.
# Skipped while the capture checker cannot find an NPC's cell (the officer's place on screen);
# skipped too when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in KV_SHOT_KEEP when it names a folder, else in
# the work folder the script names.
set -uo pipefail

source_root="${KV_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
if ! grep -q '"npc"' "$(cd "$(dirname "$0")" && pwd)/lib/world_view.py"; then
    echo "skipped: the capture checker cannot find an NPC's cell yet (world_view.py npc), so the guildhall officer cannot be clicked"
    exit 0
fi

source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_guild.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r officer_x officer_y < <(python3 -B "$here/lib/world_view.py" npc 26)
guild_name="Iron Wolves"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown
shot before-officer
# The officer opens its menu; its first button opens the guild menu on its main page.
click "$OFFICER_X" "$OFFICER_Y"
changed npc-menu before-officer 0 0 800 600 || fail "the officer's menu does not open"
click $((NPC_MENU_X + 40)) $((NPC_MENU_Y + 50))
changed guild-menu npc-menu 0 0 800 600 || fail "the guild menu does not open"
# "Make a new guild" (the first entry), then the name typed and Enter.
click $((GUILD_MENU_X + 130)) $((GUILD_MENU_Y + 100))
xdotool type --delay 80 "$GUILD_NAME"
xdotool key --delay 120 Return
sleep 1
shown made world_view.py colour 255 255 255 $((GUILD_MENU_X + 24)) $((GUILD_MENU_Y + 125)) \
    $((GUILD_MENU_X + 234)) $((GUILD_MENU_Y + 175)) 200 ||
    fail "the result page does not show"
stop_client
INSIDE

# The guild menu's place at 800 x 600 and the NPC menu's where the officer is clicked.
run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y" NPC_MENU_X="$officer_x" \
    NPC_MENU_Y="$officer_y" GUILD_MENU_X=460 GUILD_MENU_Y=128 GUILD_NAME="$guild_name"
status=$?
echo "--- record ---"
if ! grep -q "MSG_CREATE_GUILD" "$work/record.jsonl" ||
    ! grep "MSG_CREATE_GUILD" "$work/record.jsonl" | grep -q "${guild_name// /_}"; then
    echo "the server's record holds no guild request with the name $guild_name"
    failed=1
fi
finish_demo_run $status "xvfb guild"
