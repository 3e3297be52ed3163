#!/usr/bin/env bash
# Runs on a virtual display of its own on a 1280 x 1024 display: the program full screen, with the real pointer; a
# picture of the window (XWD) at each step. The interface is laid out for 1024 x 768 and must follow
# the client area: the menu and the lobby stay together in its middle, so every click below is
# shifted by half the spare width and height. The menu (menu.xwd), Single player, the sample scenario and a nation, Start
# (game.xwd), then the game menu from the top bar's Menu button and its "Quit program". The
# program's exit status goes to exit-status.
# Arguments: the program, the output folder, the client width and height full screen.
set -u
program="$1"; out="$2"; width="$3"; height="$4"
switches=-fullscreen
. "$(dirname "$0")/start_window.sh"

# The clicks land on the 1024 x 768 layout, shifted into the middle of the client area.
click_dx=$(((width - 1024) / 2)) click_dy=$(((height - 768) / 2))

shot menu

begin_sample_game
shot game

# The top bar stays at the middle of the top edge: its Menu button, then the game menu opened at
# the pointer, whose "Quit program" lies 120 pixels right of and 235 below it.
click_dy=0
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
