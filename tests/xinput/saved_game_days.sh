#!/usr/bin/env bash
# Runs on a virtual display of its own: days of a saved game a player watches. The saved game (made
# by the test, the only one in the lobby's list, its view on the place to watch) is picked in the
# single-player lobby and loaded by a double click (loaded.xwd); the speed bar's level given runs
# the clock; a picture is taken whenever the frame's date changes (day-NN.xwd), for the given
# number of days; then Pause, Ctrl+S (the quick save writes the game again under its name) and the
# game menu's "Quit program".
# Arguments: the program, the output folder, the number of days, the saved game's name, the speed
# level: "Fast" (a day in about 18 s, the pace at which computer players think as they would in a
# played game) or "Fastest" (unthrottled: several days may pass between two pictures).
set -u
program="$1"; out="$2"; days="$3"; save="$4"
case "$5" in
  Fast) speed_x=623 ;;
  Fastest) speed_x=751 ;;
  *) echo "no speed level $5"; exit 2 ;;
esac
switches=-logon
. "$(dirname "$0")/start_window.sh"

click_to 511 312 "Single player never opened the lobby"
click_to 163 490 "the saved game's row was never picked"
load_saved_game "$save" 163 490
rest_off_map
shot loaded

xdotool mousemove --window "$window" "$speed_x" 15 click 1
day=0
date_last=$(area_sum "$out/loaded.xwd" 8 24 820 974)
end=$((SECONDS + deadline_seconds))
while [ $day -lt "$days" ]; do
  [ $SECONDS -ge $end ] && { echo "only $day days passed"; exit 3; }
  kill -0 "$pid" 2>/dev/null || { echo "the program stopped"; exit 3; }
  sleep 0.2
  shot now
  date_now=$(area_sum "$out/now.xwd" 8 24 820 974)
  if [ "$date_now" != "$date_last" ]; then
    day=$((day + 1)); date_last=$date_now
    mv "$out/now.xwd" "$out/$(printf 'day-%02d.xwd' $day)"
  fi
done
xdotool mousemove --window "$window" 332 15 click 1
settle

quick_save_again "$save"
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
