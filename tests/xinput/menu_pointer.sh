#!/usr/bin/env bash
# Runs on a virtual display of its own: starts the program in a window, then moves the real pointer onto a button
# of the main menu, presses and releases it, and takes a picture of the window (XWD) at each step:
# idle.xwd (pointer away), hover.xwd (pointer on the button), pressed.xwd (button held down).
# Arguments: the program, the output folder, the button's x and y in the window.
set -u
program="$1"; out="$2"; x="$3"; y="$4"
. "$(dirname "$0")/start_window.sh"
xdotool mousemove --window "$window" 5 5; settle; shot idle
xdotool mousemove --window "$window" "$x" "$y"; settle_after_change idle "the button never lit up"; shot hover
xdotool mousedown 1; settle_after_change hover "the button never looked pressed"; shot pressed
xdotool mouseup 1; settle
