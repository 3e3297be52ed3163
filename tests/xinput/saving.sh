#!/usr/bin/env bash
# Runs on a virtual display of its own: saving with the real keyboard and pointer while the save folder cannot be
# written (a file stands where it goes), then once it can. A single-player game of the sample world
# begins (game.xwd). Ctrl+S, the quick save, fails: the save screen opens and says why
# (quick-failed.xwd). Cancel; the game menu's Save game opens the save screen again (named.xwd), a
# name is typed and Save fails: the screen stays, saying so for that name (named-failed.xwd). The
# folder is freed, Cancel, and Ctrl+S writes the game under the typed name; the game menu's Quit
# program ends the program. Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
saves="$out/data/Vantrell Kelvane/Savegame"
mkdir -p "$(dirname "$saves")"
echo "a file where the save folder goes" >"$saves"
. "$(dirname "$0")/start_window.sh"

begin_sample_game
xdotool mousemove --window "$window" 600 400
settle
shot game

key_to ctrl+s quick-failed "the failed quick save showed nothing"
# The save screen (420 by 392, centred): its name field, Save and Cancel.
click_to 646 544 "Cancel never closed the save screen"
click_to 50 15 "Menu never opened the game menu"
click_to 170 118 "Save game never opened the save screen"
shot named
xdotool mousemove --window "$window" 511 285 click 1
xdotool key --delay 30 --repeat 20 BackSpace
xdotool type --delay 50 Harbour
settle
shot typed
click_to 377 543 "Save changed nothing on the screen"
shot named-failed

rm "$saves"
click_to 646 544 "Cancel never closed the save screen"
xdotool key ctrl+s
end=$((SECONDS + deadline_seconds))
until [ -f "$saves/Harbour.SAV" ]; do
  [ $SECONDS -ge $end ] && { echo "the quick save wrote nothing"; exit 3; }
  sleep 0.25
done
settle
shot quick-saved

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
