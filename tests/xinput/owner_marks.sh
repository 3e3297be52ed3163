#!/usr/bin/env bash
# Runs on a virtual display of its own: whose units a player sees. A new user's game of the sample
# as Quarrow at the top difficulty (Single player, the scenario, Quarrow's row, "Very hard",
# Start); the map zoomed three wheel steps in over Quarrow's eastern border with Ishmerre, where the
# player's cities stand (border.xwd); then the game menu's "Quit program".
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

click_to 511 312 "Single player never opened the lobby"
click_to 163 154 "the sample scenario never listed its nations"
click_to 400 221 "Quarrow's row was never picked"
click_to 711 279 "Very hard was never chosen"
click_to 919 731 "Start never began the game"
xdotool mousemove --window "$window" 700 560
for _ in 1 2 3; do
  shot before-wheel
  xdotool click 4
  settle_after_change before-wheel "the wheel never zoomed the map"
done
rest_off_map
shot border
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
