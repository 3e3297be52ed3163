#!/usr/bin/env bash
# Runs on a virtual display of its own: a copy of the program beside a copy of the content (the map
# it saves is the copy's) starts as the map editor ("-mapedit"); the real pointer selects a hex,
# scrolls the panel's unit types and picks a row, places that type at the hex's centre (the panel's
# "C" button) and Ctrl+S saves the map. Pictures: selected.xwd (the hex selected), placed.xwd (the
# unit placed); saved-before.OOF is the structure list before the save.
# Arguments: the program, the output folder, the content folder, then the x and y of the hex, the
# x and y where the unit types list is scrolled, the wheel steps, the y of the row to pick and the
# x and y of the place button.
set -u
source_program="$1"; out="$2"; content="$3"; hexX="$4"; hexY="$5"; listX="$6"; listY="$7"; steps="$8"
rowY="$9"; placeX="${10}"; placeY="${11}"
copy="$out/copy"
mkdir -p "$copy"
cp -r "$content/." "$copy/"
cp "$source_program" "$copy/vantrell"
program="$copy/vantrell"
structures="$copy/MAPS/Marrowsea.OOF"
cp "$structures" "$out/saved-before.OOF"
switches=-mapedit
# The pointer rests on the panel's heading: near the window's edge it would scroll the map.
rest="920 50"
. "$(dirname "$0")/start_window.sh"

select_hex() {
  click_to "$hexX" "$hexY" "the hex was never selected"
  xdotool mousemove --window "$window" $rest; settle
}

# The panel's unit types list (window rows 320 to 392, columns 836 to 1012) in picture $1.
list_area() { area_sum "$out/$1.xwd" 320 392 836 1012; }

select_hex; shot selected
# The pointer rests on the list first, so that its hover look is drawn before the first wheel step
# and never taken for a scroll. Then one wheel step at a time, each seen to scroll the list before
# the next (steps sent faster than the frames may be merged). A step is never given again: on a
# loaded machine the program can take a wheel step seconds late, and a second one would scroll
# past the row.
xdotool mousemove --window "$window" "$listX" "$listY"; settle
for ((step = 0; step < steps; step++)); do
  shot before-wheel
  listed=$(list_area before-wheel)
  xdotool click 5
  end=$((SECONDS + deadline_seconds))
  until shot wheeled && [ "$(list_area wheeled)" != "$listed" ]; do
    [ $SECONDS -ge $end ] && { echo "wheel step $((step + 1)) never scrolled the list"; exit 3; }
    sleep 0.25
  done
  settle
done
click_to "$listX" "$rowY" "the unit type row was never picked"
click_to "$placeX" "$placeY" "the unit was never placed"
xdotool mousemove --window "$window" $rest; settle; shot placed

xdotool key ctrl+s
end=$((SECONDS + deadline_seconds))
while cmp -s "$structures" "$out/saved-before.OOF"; do
  [ $SECONDS -ge $end ] && { echo "Ctrl+S never wrote the structure list"; exit 3; }
  sleep 0.25
done

