#!/usr/bin/env bash
# Runs on a virtual display of its own: the main menu's campaign with the real pointer, taking a picture of the
# window (XWD) at each step: the menu (menu.xwd), Campaign, which shows the campaign's scenario and
# its nations (lobby.xwd), the first nation picked without touching the scenario list, Start, which
# shows the game (game.xwd) or the lobby's message that it could not be loaded (what a player met
# when the lobby began the name chosen on no visit at all), then the top bar's Menu and the game
# menu's "Quit program". The program's exit status goes to exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

shot menu
click_to 511 357 "Campaign never opened its lobby"
shot lobby
click_to 365 121 "picking a nation never showed Start"
click_to 919 731 "Start changed nothing"
shot game
# The game menu opens at the pointer: its "Quit program" lies 120 pixels right of and 235 below it.
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
