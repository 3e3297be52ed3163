#!/usr/bin/env bash
# Runs on a virtual display of its own: starts the map editor in a window ("-mapedit") and paints a hex with the real
# pointer, taking a picture of the window (XWD) at each step: unarmed.xwd (the pointer on the hex),
# clicked.xwd (the hex clicked with the brush still off), armed.xwd (the brush's "Edit the map" and
# "Paint terrain" boxes checked, a terrain row picked, the pointer back on the hex) and painted.xwd
# (the hex clicked again).
# Arguments: the program, the output folder, then the x and y of the hex, of the two check boxes and
# of the terrain row.
set -u
program="$1"; out="$2"; hexX="$3"; hexY="$4"; editX="$5"; editY="$6"; paintX="$7"; paintY="$8"
rowX="$9"; rowY="${10}"
switches=-mapedit
# The pointer rests on the panel's heading: near the window's edge it would scroll the map.
rest="920 50"
. "$(dirname "$0")/start_window.sh"

# A click on a control of the panel, which answers by changing its look.
click_control() {
  xdotool mousemove --window "$window" "$1" "$2"; settle; shot before-click
  xdotool click 1; settle_after_change before-click "$3"
}

xdotool mousemove --window "$window" "$hexX" "$hexY"; settle; shot unarmed
xdotool click 1; settle; shot clicked
click_control "$editX" "$editY" "the Edit the map box never checked"
click_control "$paintX" "$paintY" "the Paint terrain box never checked"
click_control "$rowX" "$rowY" "the terrain row was never picked"
xdotool mousemove --window "$window" "$hexX" "$hexY"; settle; shot armed
xdotool click 1; settle_after_change armed "the hex was never painted"; shot painted
