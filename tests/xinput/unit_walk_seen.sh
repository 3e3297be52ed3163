#!/usr/bin/env bash
# Runs on a virtual display of its own: the walk a player sees. From the main menu into the sample scenario and a
# nation, Start, a Shift+left click on the hex of the player's units and a right click on a hex west of
# it (ordered.xwd); the clock raised three times to "Normal" (at the top speed the walk takes less
# than a picture's time); then a picture of the window every 0.3 seconds, of which the band of map
# rows between the two hexes is kept whenever it changed (band-NNN.raw, its pixels row after row),
# until the band has stayed the same for 20 pictures running after it changed (walked.xwd); once
# the date has moved on, later.xwd; the pause and "Quit program".
# Arguments: the program, the output folder, the x and y of the units' hex, of the ordered hex, and
# the band (top, bottom, left, right; outside ends).
set -u
program="$1"; out="$2"; unitsX="$3"; unitsY="$4"; targetX="$5"; targetY="$6"
bandTop="$7"; bandBottom="$8"; bandLeft="$9"; bandRight="${10}"
. "$(dirname "$0")/start_window.sh"

begin_sample_game

# The pointer rests on a hex before each click, so that only the click changes the picture.
# With Shift the left click selects the hex's units at once, without the unit popup.
click_to "$unitsX" "$unitsY" "the left click never selected the units' hex" 1 shift
click_to "$targetX" "$targetY" "the right click never moved the selection to the ordered hex" 3
rest_off_map
shot ordered

band() { area_bytes "$1" "$bandTop" "$bandBottom" "$bandLeft" "$bandRight"; }
band "$out/ordered.xwd" >"$out/band-000.raw"
for _ in 1 2 3; do xdotool mousemove --window "$window" 800 15 click 1; sleep 0.1; done
xdotool mousemove --window "$window" $off_map
kept=0; still=0
end=$((SECONDS + deadline_seconds))
while [ $still -lt 20 ] || [ $kept -eq 0 ]; do
  [ $SECONDS -ge $end ] && { echo "the units never stopped (or never set out): $kept changes"; exit 3; }
  kill -0 "$pid" 2>/dev/null || { echo "the program stopped"; exit 3; }
  sleep 0.3
  shot now
  band "$out/now.xwd" >"$out/band-now.raw"
  if cmp -s "$out/band-now.raw" "$out/$(printf 'band-%03d.raw' $kept)"; then
    still=$((still + 1))
  else
    kept=$((kept + 1)); still=0
    mv "$out/band-now.raw" "$out/$(printf 'band-%03d.raw' $kept)"
    [ $kept -eq 1 ] && cp "$out/now.xwd" "$out/setting-out.xwd"
  fi
done
mv "$out/now.xwd" "$out/walked.xwd"
date_walked=$(area_sum "$out/walked.xwd" 8 24 820 974)
end=$((SECONDS + deadline_seconds))
shot later
while [ "$(area_sum "$out/later.xwd" 8 24 820 974)" = "$date_walked" ]; do
  [ $SECONDS -ge $end ] && { echo "the date never moved after the walk"; exit 3; }
  sleep 0.25
  shot later
done
click_to 332 15 "Pause never paused"

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
