#!/usr/bin/env bash
# Runs on a virtual display of its own: a player commands a unit with the real pointer. Into a
# single-player game of the sample world (game.xwd); a left click on the hex of the player's units
# opens the unit popup at the pointer (popup.xwd); its second row picks the first unit alone
# (picked.xwd); a right click on a hex west of it orders it there, which selects that hex
# (ordered.xwd). The pictures but the popup's are taken with the pointer off the map: the map's
# tooltip would cover the hexes up and right of it.
# Arguments: the program, the output folder, the x and y of the units' hex, of the ordered hex.
set -u
program="$1"; out="$2"; unitsX="$3"; unitsY="$4"; targetX="$5"; targetY="$6"
. "$(dirname "$0")/start_window.sh"

begin_sample_game
rest_off_map
shot game

click_to "$unitsX" "$unitsY" "the left click never offered the units"
shot popup
# The popup's rows, 20 pixels each from 8 below its top (4 above the pointer): "All units", then
# one per unit.
click_to $((unitsX + 60)) $((unitsY + 34)) "the first unit's row picked nothing"
rest_off_map
shot picked
click_to "$targetX" "$targetY" "the right click never ordered the unit" 3
rest_off_map
shot ordered
# The program is ended by the script's exit (the quit from the menu is the other roads' business).
