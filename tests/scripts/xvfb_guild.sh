#!/usr/bin/env bash
# The windowed client under Xvfb makes a guild as a person would against the test server's
# demo: logs in with typed keys as a character without a guild (level 20, charisma 10: the
# first of the account in the "guild" scenario), clicks the guildhall officer and the first
# button of its menu, chooses "Make a new guild", types a name and presses Enter. The server's
# record holds the guild request with that name; the server confirms, and a capture shows the
# result page with the name.
# Skipped when xvfb-run, xwd or xdotool is not installed. The captures are kept on failure: in
# KV_SHOT_KEEP when it names a folder, else in the work folder the script names.
set -uo pipefail

demo_scenario=guild
source "$(cd "$(dirname "$0")" && pwd)/lib/demo_session.bash"
begin_demo_run xvfb_guild.sh "${1:-}"
read -r start_x start_y facing < <(python3 -B "$here/lib/world_view.py" start)
read -r officer_x officer_y _ < <(python3 -B "$here/lib/world_view.py" npc 26)
guild_name="Iron Wolves"

cat >"$work/inside.sh" <<'INSIDE'
set -u
source "$SHOT_LIB/lib/demo_session.bash"
enter_demo_world_shown

# The officer's menu opens 117 left of and 50 above the click; its first button ("Trade")
# lies 25..100 right of its corner, 55..70 below it, and opens the guild menu on its main page.
open_menu npc-menu world "$OFFICER_X" "$OFFICER_Y" "the officer's menu does not open"
click $((menu_x + 60)) $((menu_y + 62))
changed guild-menu npc-menu "$GUILD_MENU_X" "$GUILD_MENU_Y" $((GUILD_MENU_X + 258)) \
    $((GUILD_MENU_Y + 339)) || fail "the guild menu does not open"
# "Make a new guild" (the first entry), then the name typed and Enter.
click $((GUILD_MENU_X + 130)) $((GUILD_MENU_Y + 100))
changed entry guild-menu "$GUILD_MENU_X" $((GUILD_MENU_Y + 280)) $((GUILD_MENU_X + 258)) \
    $((GUILD_MENU_Y + 320)) || fail "the name entry does not open"
xdotool type --delay 80 "$GUILD_NAME"
xdotool key --delay 120 Return
# The result page: its last line, "You are a GuildMaster.", in white where no other page of
# the menu draws white, and the name under "A new guild was made.".
shown made world_view.py colour 255 255 255 $((GUILD_MENU_X + 24)) $((GUILD_MENU_Y + 160)) \
    $((GUILD_MENU_X + 234)) $((GUILD_MENU_Y + 172)) 60 || fail "the result page does not show"
python3 -B "$SHOT_LIB/lib/world_view.py" colour "$SHOT_WORK/made.xwd" 255 255 255 \
    $((GUILD_MENU_X + 24)) $((GUILD_MENU_Y + 140)) $((GUILD_MENU_X + 234)) \
    $((GUILD_MENU_Y + 152)) 60 >"$SHOT_WORK/name.txt" || fail "the guild's name does not show"
stop_client
INSIDE

# The guild menu's place at 800 x 600.
run_under_xvfb "$work/inside.sh" START_X="$start_x" START_Y="$start_y" FACING="$facing" \
    OFFICER_X="$officer_x" OFFICER_Y="$officer_y" GUILD_MENU_X=460 GUILD_MENU_Y=128 \
    GUILD_NAME="$guild_name"
status=$?
for name in world npc-menu guild-menu entry made name; do
    [[ -f "$work/$name.txt" ]] && { echo "--- $name ---"; cat "$work/$name.txt"; }
done
echo "--- record ---"
if ! grep "MSG_CREATE_GUILD" "$work/record.jsonl" | grep -q "${guild_name// /_}"; then
    echo "the server's record holds no guild request with the name $guild_name"
    failed=1
fi
finish_demo_run $status "xvfb guild"
