#!/usr/bin/env bash
# Runs on a virtual display of its own: the army's popups of a running game with the real pointer. A single-player
# game of the sample world begins (game.xwd); Reserve, above the minimap, opens the reserve, whose
# list says that no unit waits (reserve.xwd), and Close closes it (reserve-closed.xwd); Orders
# opens the orders (orders.xwd) and Close closes them; a click on a stack opens the unit popup
# (stack.xwd), a double click with Ctrl on a unit's row its detail popup (detail.xwd); the game
# menu's Quit program ends the program. Arguments: the program, the output folder.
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
# The reserve (420 by 530, centred): Close at the right under its first list.
click_to 646 432 "Close never closed the reserve"
xdotool mousemove --window "$window" 600 400
settle
shot reserve-closed

click_to 856 533 "Orders never opened the orders"
xdotool mousemove --window "$window" 600 100
settle
shot orders
# The orders (420 by 476, centred): Close at its bottom right.
click_to 659 587 "Close never closed the orders"

# A click on the stack of Marrin opens the unit popup at the pointer (stack.xwd); a double click
# with Ctrl held (a pick with Ctrl keeps the popup open) on its first unit's row opens the unit's
# detail popup at the pointer (detail.xwd). A slow build may take the two clicks for two single
# ones: the double click is tried until the detail shows.
click_to 585 220 "the click on the stack never opened the unit popup"
shot stack
xdotool keydown ctrl
# Below the unit popup's rows: only the detail popup (and the map centred on the unit) change it.
before=$(area_sum "$out/stack.xwd" 300 480 650 980)
end=$((SECONDS + deadline_seconds))
while :; do
  [ $SECONDS -ge $end ] && { xdotool keyup ctrl; echo "the double click never opened the detail"; exit 3; }
  xdotool mousemove --window "$window" 645 254 click --repeat 2 --delay 50 1
  settle
  shot now
  [ "$(area_sum "$out/now.xwd" 300 480 650 980)" != "$before" ] && break
done
xdotool keyup ctrl
shot detail
xdotool key Escape
settle

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
