#!/usr/bin/env bash
# Runs on a virtual display of its own: the hot keys of the content with the real keyboard, taking a picture of the
# window (XWD) before and after each key. In the main menu (menu.xwd): F10 opens the options
# (menu-options.xwd), Esc closes them, F1 starts the first tutorial (tutorial.xwd), whose End
# tutorial leads back. In a game of the sample world (game.xwd): a click selects a hex away from
# the capital (selected.xwd), Space centres the map on it (space.xwd), Home on the capital
# (home.xwd), "+" zooms in (plus.xwd), "-" out (minus.xwd), F10 opens the options (game-options.xwd)
# and Esc closes them; the game menu's Quit program ends the program.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

shot menu
key_to F10 menu-options "F10 opened no options in the main menu"
key_to Escape menu-closed "Esc never closed the options"
# The pointer waits where the tutorial's popup will lie: at the window's edge it would scroll the map.
xdotool mousemove --window "$window" 512 420
settle
key_to F1 tutorial "F1 started no tutorial"
# The tutorial's popup lies centred (302, 259 to 722, 509): End tutorial at its bottom right.
click_to 602 479 "End tutorial never left the game"

begin_sample_game
# The pointer rests on the map away from the edges (where it would scroll the map).
xdotool mousemove --window "$window" 700 450
settle
shot game
click_to 300 450 "a click on the map selected no hex"
shot selected
key_to space space "Space never centred the map on the selected hex"
key_to Home home "Home never centred the map on the capital"
key_to plus plus "+ never zoomed in"
key_to minus minus "- never zoomed out"
key_to F10 game-options "F10 opened no options in the game"
key_to Escape game-closed "Esc never closed the options"

# Quit program: 235 pixels below the game menu's top.
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
