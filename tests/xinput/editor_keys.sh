#!/usr/bin/env bash
# Runs inside xvfb-run: the map editor's hot keys with the real keyboard. The editor writes its maps
# and backups into the content, so the program runs from a copy installed in the output folder
# (install/bin/vantrell, install/share/vantrell). A hex with units is clicked (selected.xwd); Ctrl+F
# checks the panel's Flood fill box (fill-on.xwd) and Ctrl+F again clears it (fill-off.xwd); Del
# clears the hex (cleared.xwd); Ctrl+S saves the map (the map files are listed before and after, in
# maps-before.txt and maps-after.txt); Esc leaves the editor, which keeps a backup and ends.
# Arguments: the program, the output folder, the content folder, the x and y of the hex.
set -u
out="$2"; content="$3"; hexX="$4"; hexY="$5"
install="$out/install"
mkdir -p "$install/bin" "$install/share"
cp "$1" "$install/bin/vantrell"
cp -r "$content" "$install/share/vantrell"
program="$install/bin/vantrell"
switches=-mapedit
# The pointer rests on the panel's heading: near the window's edge it would scroll the map.
rest="920 50"
. "$(dirname "$0")/start_window.sh"

maps() { (cd "$install/share/vantrell/MAPS" && ls -l --time-style=+%s.%N); }

xdotool mousemove --window "$window" "$hexX" "$hexY"; settle; shot before-click
xdotool click 1
xdotool mousemove --window "$window" 920 50
settle_after_change before-click "the click selected no hex"
shot selected
key_to ctrl+f fill-on "Ctrl+F never checked the flood fill"
key_to ctrl+f fill-off "Ctrl+F never cleared the flood fill"
key_to Delete cleared "Del never cleared the hex"
maps >"$out/maps-before.txt"
sleep 1.1  # the map files' times are to the second on some file systems
xdotool key ctrl+s
end=$((SECONDS + deadline_seconds))
until ! cmp -s "$out/maps-before.txt" <(maps); do
  [ $SECONDS -ge $end ] && { echo "Ctrl+S wrote no map"; exit 3; }
  sleep 0.25
done
maps >"$out/maps-after.txt"
xdotool key Escape
wait_for_exit "Esc never left the editor"
ls "$install/share/vantrell/MAPS/BACKUPS" >"$out/backups.txt" 2>&1
