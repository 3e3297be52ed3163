#!/usr/bin/env bash
# Runs on a virtual display of its own: a unit placed from the reserve. The saved game "Areserve"
# (made by the test: Brenmark's new line infantry waiting in the reserve at its city of Vaskel) is
# picked in the single-player lobby and loaded by a double click (loaded.xwd); Reserve, above the
# minimap, opens the reserve, which lists the unit (reserve.xwd); its row is picked (picked.xwd)
# and Deploy asks for it (deployed.xwd); Close; the clock runs a day at Fast (ran.xwd: the unit
# joins the stack of Vaskel); the reserve again lists nothing (reserve-after.xwd) and is closed;
# Ctrl+S (the quick save writes the game again under its name) and the game menu's "Quit program".
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
switches=-logon
. "$(dirname "$0")/start_window.sh"

click_to 511 312 "Single player never opened the lobby"
click_to 163 490 "the saved game's row was never picked"
load_saved_game Areserve 163 490
rest_off_map
shot loaded

# Reserve and Orders stand side by side above the minimap (804..1018, 518..548); the reserve
# (420 by 530, centred) has its list at (318, 203) in rows of 20, Deploy, Deploy all and Close
# below it (their middle at y 432), then the list of the units not ready yet.
click_to 966 533 "Reserve never opened the reserve"
xdotool mousemove --window "$window" 600 100
settle
shot reserve
click_to 500 213 "the unit's row was never picked"
xdotool mousemove --window "$window" 600 100
settle
shot picked
xdotool mousemove --window "$window" 378 432 click 1
settle
shot deployed
click_to 646 432 "Close never closed the reserve"
rest_off_map
shot before-run
days_at_fast 1 before-run
click_to 966 533 "Reserve never opened the reserve again"
xdotool mousemove --window "$window" 600 100
settle
shot reserve-after
click_to 646 432 "Close never closed the reserve again"

quick_save_again Areserve
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
