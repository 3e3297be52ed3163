#!/usr/bin/env bash
# Runs inside xvfb-run: starts the program in a window, opens the screen builder with Ctrl+B, clicks
# a load field with the real pointer (a field takes the keys once clicked), types a screen name into
# it and presses the button beside it, taking a picture of the window (XWD) at each step:
# builder.xwd (the field clicked, still empty), typed.xwd (the name typed), loaded.xwd (the named
# screen loaded into the work area).
# Arguments: the program, the output folder, the field's x and y, the button's x and y, the name.
set -u
program="$1"; out="$2"; fieldX="$3"; fieldY="$4"; buttonX="$5"; buttonY="$6"; name="$7"
. "$(dirname "$0")/start_window.sh"
shot menu
# The key reaches the window that has the keyboard; wait until the picture leaves the main menu.
xdotool key ctrl+b
for _ in $(seq 1 50); do
  sleep 0.1
  shot now
  cmp -s "$out/now.xwd" "$out/menu.xwd" || break
done
cmp -s "$out/now.xwd" "$out/menu.xwd" && { echo "Ctrl+B did not open the builder"; exit 3; }
xdotool mousemove --window "$window" "$fieldX" "$fieldY"; settle
xdotool click 1; settle; shot builder
xdotool type --delay 50 "$name"; settle; shot typed
xdotool mousemove --window "$window" "$buttonX" "$buttonY"; settle
xdotool click 1; settle
xdotool mousemove --window "$window" 5 5; settle; shot loaded
