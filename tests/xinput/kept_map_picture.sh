#!/usr/bin/env bash
# Runs on a virtual display of its own: the sample game, paused, every frame drawn and presented
# (VT_DRAW_EVERY_FRAME=1, as the frame-rate measure draws them) with the real pointer at rest in the
# middle of the map, away from its scrolling edges. The program's frame statistics of four seconds
# of its main loop at rest go to resting-lines ("seconds frames shown day put-back" each), then the
# game menu's "Quit program" ends it; its exit status goes to exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
export VT_DRAW_EVERY_FRAME=1
. "$(dirname "$0")/start_window.sh"

begin_sample_game
xdotool mousemove --window "$window" 512 400
since=$(frame_lines "$VT_FRAME_STATISTICS")
end=$((SECONDS + deadline_seconds))
# The first line may count frames from before the pointer came to rest.
until [ "$(running_seconds_since "$VT_FRAME_STATISTICS" "$since")" -gt 4 ]; do
  [ $SECONDS -ge $end ] && { echo "the main loop never ran four seconds at rest"; exit 3; }
  sleep 0.5
done
tail -n +$((since + 1)) "$VT_FRAME_STATISTICS" | awk '$2 > 0' | tail -n 4 >"$out/resting-lines"

click_to 50 15 "Menu never opened the game menu"
quit_from_menu
