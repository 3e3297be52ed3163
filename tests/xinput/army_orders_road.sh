#!/usr/bin/env bash
# Runs on a virtual display of its own: a player commands an army with the real pointer and keys.
# Into a single-player game of the sample world (game.xwd); a band dragged over the stacks round
# the player's units (dragging.xwd, the band box drawn) selects them when released (banded.xwd);
# Ctrl+1 makes them hot-key group 1; a left click on another hex ends the selection and selects
# that hex (cleared.xwd); 1 pressed twice selects the group again and centres the map on it
# (recalled.xwd); the orders popup (orders.xwd) chooses Patrol for the next map order
# (patrol.xwd) and closes; Alt and a right click on a hex fixes a waypoint, and the route laid out
# shows (waypoint.xwd); a right click on a hex west of the group orders it there through the
# waypoint, which selects that hex and draws the group's routes (ordered.xwd, the pointer moved off
# the map: the map's tooltip would cover part of the hex's ring).
# Arguments: the program, the output folder, the band's corners (x, y, x, y), the hex clicked to
# end the selection (x, y), the ordered hex after the map centred on the group (x, y), the
# waypoint's hex (x, y).
set -u
program="$1"; out="$2"; fromX="$3"; fromY="$4"; toX="$5"; toY="$6"; awayX="$7"; awayY="$8"
targetX="$9"; targetY="${10}"; viaX="${11}"; viaY="${12}"
. "$(dirname "$0")/start_window.sh"

begin_sample_game
xdotool mousemove --window "$window" "$fromX" "$fromY"
settle
shot game

# The program reads the pointer once a frame: each step of the drag is let settle.
xdotool mousedown 1
settle
xdotool mousemove --window "$window" $(((fromX + toX) / 2)) $(((fromY + toY) / 2))
settle
xdotool mousemove --window "$window" "$toX" "$toY"
settle
shot dragging
xdotool mouseup 1
settle
shot banded
xdotool key ctrl+1
settle
click_to "$awayX" "$awayY" "a click on another hex never selected it"
shot cleared
# A group's key twice within a second centres the map on the group.
shot before-recall
xdotool key 1 1
settle_after_change before-recall "1 pressed twice never centred the map on the group"
shot recalled

# Orders, above the minimap; the popup centred (302, 146 to 722, 622): Patrol the fourth entry of
# the next order's first row, Close at the bottom right.
click_to 856 533 "Orders never opened the orders"
shot orders
click_to 656 517 "Patrol was never chosen"
shot patrol
click_to 659 587 "Close never closed the orders"
# Alt and a right click fix a waypoint: the route laid out runs from the group's hex to it and on to
# the pointer (waypoint.xwd).
click_to "$viaX" "$viaY" "Alt and a right click never laid out a route" 3 alt
cp "$out/before-click.xwd" "$out/before-waypoint.xwd"
shot waypoint
click_to "$targetX" "$targetY" "the right click never ordered the group" 3
cp "$out/before-click.xwd" "$out/before-order.xwd"
rest_off_map
shot ordered
# The program is ended by the script's exit (the quit from the menu is the other roads' business).
