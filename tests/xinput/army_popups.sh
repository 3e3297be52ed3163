#!/usr/bin/env bash
# Runs on a virtual display of its own: the army's popups of a running game with the real pointer. A single-player
# game of the sample world begins (game.xwd); Reserve, above the minimap, opens the reserve, whose
# list says that no unit waits (reserve.xwd), and Close closes it (reserve-closed.xwd); Orders
# opens the orders (orders.xwd) and Close closes them; the game menu's Quit program ends the
# program. Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

begin_sample_game
xdotool mousemove --window "$window" 600 400
settle
shot game

# Reserve and Orders stand side by side above the minimap (804..1018, 518..548).
click_to 966 533 "Reserve never opened the reserve"
xdotool mousemove --window "$window" 600 100
settle
shot reserve
# The reserve (420 by 380, centred): Close at its bottom right.
click_to 646 540 "Close never closed the reserve"
xdotool mousemove --window "$window" 600 400
settle
shot reserve-closed

click_to 856 533 "Orders never opened the orders"
xdotool mousemove --window "$window" 600 100
settle
shot orders
# The orders (420 by 476, centred): Close at its bottom right.
click_to 659 587 "Close never closed the orders"

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu"
xdotool mousemove --window "$window" 170 250 click 1
wait_for_exit "Quit program never ended the program"
