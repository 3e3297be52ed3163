#!/usr/bin/env bash
# Runs on a virtual display of its own: starts the map editor in a window ("-mapedit") and paints a hex with the real
# pointer, taking a picture of the window (XWD) at each step, the pointer resting on the panel (on
# the map, the map's tooltip would name the hex and its terrain): unarmed.xwd (before), clicked.xwd
# (the hex clicked with the brush still off), armed.xwd (the brush's "Edit the map" and "Paint
# terrain" boxes checked, a terrain row picked) and painted.xwd (the hex clicked again).
# Arguments: the program, the output folder, then the x and y of the hex, of the two check boxes and
# of the terrain row.
set -u
program="$1"; out="$2"; hexX="$3"; hexY="$4"; editX="$5"; editY="$6"; paintX="$7"; paintY="$8"
rowX="$9"; rowY="${10}"
switches=-mapedit
# The pointer rests on the panel's heading: near the window's edge it would scroll the map.
rest="920 50"
. "$(dirname "$0")/start_window.sh"

rest_off_map; shot unarmed
click_to "$hexX" "$hexY" "the click with the brush off changed nothing"; rest_off_map; shot clicked
click_to "$editX" "$editY" "the Edit the map box never checked"
click_to "$paintX" "$paintY" "the Paint terrain box never checked"
click_to "$rowX" "$rowY" "the terrain row was never picked"
rest_off_map; shot armed
click_to "$hexX" "$hexY" "the hex was never painted"; rest_off_map; shot painted
