#!/usr/bin/env bash
# Runs inside xvfb-run: a new player starts the campaign from the main menu with the real pointer,
# taking a picture of the window (XWD) at each step: the menu (menu.xwd), Campaign, whose lobby
# shows the campaign's nations (lobby.xwd), a nation picked, Start (game.xwd), then the game menu's
# "Quit program". The program's exit status goes to exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

# A click on (x, y) that must change the window, which then settles; $3 says what never happened.
click_to() {
  shot before-click
  xdotool mousemove --window "$window" "$1" "$2" click 1
  settle_after_change before-click "$3"
}

shot menu
click_to 511 358 "Campaign never opened its lobby"
shot lobby
click_to 400 141 "picking a nation never showed Start"
click_to 919 731 "Start never showed the campaign's game"
shot game
# The game menu opens at the pointer: Quit program lies 235 pixels below its top.
click_to 50 15 "Menu never opened the game menu"
xdotool mousemove --window "$window" 170 250 click 1
wait_for_exit "Quit program never ended the program"
