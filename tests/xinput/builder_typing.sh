#!/usr/bin/env bash
# Runs on a virtual display of its own: starts the program in a window, opens the screen builder with Ctrl+B, clicks
# a load field with the real pointer (a field takes the keys once clicked), types a screen name into
# it and presses the button beside it, taking a picture of the window (XWD) at each step:
# builder.xwd (the field clicked, still empty), typed.xwd (the name typed), loaded.xwd (the named
# screen loaded into the work area).
# Arguments: the program, the output folder, the field's x and y, the button's x and y, the name.
set -u
program="$1"; out="$2"; fieldX="$3"; fieldY="$4"; buttonX="$5"; buttonY="$6"; name="$7"
. "$(dirname "$0")/start_window.sh"
shot menu
# The key reaches the window that has the keyboard; the picture then leaves the main menu. The
# program reads Ctrl as held when it handles the key, which a slow build may do after a quick
# press has ended: Ctrl stays down until the builder shows.
xdotool keydown ctrl key b; settle_after_change menu "Ctrl+B did not open the builder"; xdotool keyup ctrl
xdotool mousemove --window "$window" "$fieldX" "$fieldY"; settle
xdotool click 1; settle; shot builder
xdotool type --delay 50 "$name"; settle_after_change builder "the typed name never showed"; shot typed
click_to "$buttonX" "$buttonY" "the button never loaded the screen"
xdotool mousemove --window "$window" 5 5; settle; shot loaded
