#!/usr/bin/env bash
# Runs on a virtual display of its own: the department screens with the real pointer, taking a
# picture of the window (XWD) at each step: a new game of the sample scenario, which opens on the
# map (game.xwd); each department tab at the bottom clicked in turn (land.xwd, research.xwd,
# trade.xwd, operations.xwd, defence.xwd, state.xwd); the trade department's Spending and Loans tabs
# (trade-spending.xwd, trade-loans.xwd); the game menu's "Saved games", which opens the game-file
# popup (gamefile.xwd); its close box; State clicked again, which closes its screen (closed.xwd);
# then the game menu's "Quit program". The program's exit status goes to exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

begin_sample_game
shot game

# The department tabs along the bottom, 168 pixels apart from Land's middle.
tab_y=740
click_to 87 $tab_y "Land never showed its screen"; shot land
click_to 255 $tab_y "Research never showed its screen"; shot research
click_to 423 $tab_y "Trade never showed its screen"; shot trade
# The trade department's page tabs under its title: Taxes, Spending, Trade, Loans, 86 pixels wide.
click_to 137 94 "Spending never showed its page"; shot trade-spending
click_to 309 94 "Loans never showed its page"; shot trade-loans
click_to 759 $tab_y "Operations never showed its screen"; shot operations
click_to 927 $tab_y "Defence never showed its screen"; shot defence
click_to 591 $tab_y "State never showed its screen"; shot state

# The game menu opens at the pointer: "Saved games" lies 279 pixels below it, "Quit program" 235.
click_to 50 15 "Menu never opened the game menu"
click_to 170 294 "Saved games never opened the game-file popup"
shot gamefile
click_to 704 205 "the close box never closed the game-file popup"
click_to 591 $tab_y "State clicked again never closed its screen"; shot closed
click_to 50 15 "Menu never opened the game menu again"
quit_from_menu
