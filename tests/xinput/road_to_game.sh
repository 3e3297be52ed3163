#!/usr/bin/env bash
# Runs on a virtual display of its own: a new player's road with the real pointer and keyboard, taking a picture of
# the window (XWD) at each step: from the main menu into the single-player lobby, the sample
# scenario and a nation picked (lobby.xwd), Start (game.xwd), a left click on a hex of the player's
# units and "All units" picked in the popup it opens (selected.xwd) and a right click on another hex (ordered.xwd), the speed bar's Fast level
# clicked until the date moved twice, then the pause (ran.xwd); the map zoomed out by the wheel (left.xwd);
# the game menu, a save under a typed name, the game left to the menu (menu-again.xwd); "Single
# player" again, the saved game's row picked, the pointer still on it (picked.xwd), and a double
# click on it, first in the list (loaded.xwd); the game menu's "Quit program". The session logs of
# the two games are kept as saved.log and loaded.log; the program's exit status goes to
# exit-status.
# Arguments: the program, the output folder, the x and y of the units' hex, of the ordered hex.
set -u
program="$1"; out="$2"; unitsX="$3"; unitsY="$4"; targetX="$5"; targetY="$6"
switches=-logon
. "$(dirname "$0")/start_window.sh"

logs="$out/data/Vantrell Kelvane/Savegame"

click_to 511 312 "Single player never opened the lobby"
click_to 163 154 "the sample scenario never listed its nations"
click_to 400 141 "picking a nation never showed Start"
shot lobby
click_to 919 731 "Start never showed the game"
shot game

# The order goes out paused: it runs as the clock runs below, before the save. The pictures are
# taken with the pointer off the map, whose tooltip would cover hexes up and right of it.
click_to "$unitsX" "$unitsY" "the left click never offered the units"
# The unit popup opens at the pointer; its first row, "All units", selects every unit offered.
click_to $((unitsX + 60)) $((unitsY + 14)) "All units in the popup changed nothing"
rest_off_map
shot selected
click_to "$targetX" "$targetY" "the right click never moved the selection to the ordered hex" 3
rest_off_map
shot ordered

# Two days at Fast: the first move of the date only shows the game's first day begun, and the order
# goes out at a later tick, so only a whole day run shows it carried out (not more: units that reach
# their target are sent home once they stand idle long enough).
days_at_fast 2 game

# The wheel over the map zooms it out about a point low on the map, which moves the view too; the
# pointer goes back to rest on the top bar (left.xwd).
xdotool mousemove --window "$window" 512 300; settle; shot before-wheel
xdotool click --repeat 3 --delay 150 5
settle_after_change before-wheel "the wheel never zoomed the map"
xdotool mousemove --window "$window" 332 15; settle
shot left

# The game menu opens at the pointer: Save game lies 103 pixels below it, Leave game 191.
click_to 50 15 "Menu never opened the game menu"
click_to 170 118 "Save game never opened the save screen"
# The field offers the scenario's name: it gives way to one that the saved games list first.
xdotool mousemove --window "$window" 511 285 click 1
shot before-typing
xdotool key --delay 30 --repeat 20 BackSpace
xdotool type --delay 50 Aroad
settle_after_change before-typing "the typed name never showed"
click_to 377 543 "Save never closed the save screen"
cp "$logs"/LOG-*.log "$out/saved.log"
click_to 50 15 "Menu never opened the game menu again"
click_to 170 206 "Leave game never left the game"
shot menu-again

click_to 511 312 "Single player never opened the lobby again"
click_to 163 490 "the saved game's row was never picked"
shot picked
# A double click on the picked row loads it.
load_saved_game Aroad 163 490
rest_off_map
shot loaded
cp "$logs"/LOG-*.log "$out/loaded.log"

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu in the loaded game"
quit_from_menu
