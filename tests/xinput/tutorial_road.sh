#!/usr/bin/env bash
# Runs on a virtual display of its own: the main menu's tutorials with the real pointer, taking a picture of the
# window (XWD) at each step: the menu (menu.xwd), the first tutorial picked in the list
# (picked.xwd), Start, which shows the game with the tutorial's popup on its first step
# (step1.xwd), Continue (step2.xwd: the step that waits for the frame's "+" button, framed in gold),
# the framed "+" clicked, then Pause, which the next step waits for (step3.xwd), "End tutorial" back
# to the menu (menu-again.xwd); then the
# second tutorial: picked and started (chapter2.xwd), Continue (trade-framed.xwd: the step that waits
# for the Trade button at the bottom, framed in gold), Trade clicked (trade-clicked.xwd), "End
# tutorial" back to the menu, then "Quit". The program's exit status goes to exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

shot menu
# The tutorial panel of the menu: its list's first row, then Start below the list.
click_to 842 304 "the tutorial list had no row to pick"
shot picked
click_to 842 550 "Start never showed the tutorial's game"
shot step1
# The tutorial's popup lies centred (302, 259 to 722, 509): Continue left, End tutorial right.
click_to 422 479 "Continue never showed the next step"
shot step2
# The framed "+" starts the clock and moves the tutorial on to the step that waits for Pause, whose
# click stops the clock again (a running date would keep the window from settling): were "+" not
# taken, Pause would be refused and the popup would keep the words of step2.
xdotool mousemove --window "$window" 800 15 click 1
click_to 332 15 "the framed + button and Pause never moved the tutorial on"
shot step3
click_to 602 479 "End tutorial never left the game"
shot menu-again

# The second tutorial: the list's second row.
click_to 842 318 "the second tutorial was never picked"
click_to 842 550 "Start never showed the second tutorial's game"
shot chapter2
click_to 422 479 "Continue never showed the step that frames Trade"
shot trade-framed
click_to 422 738 "the framed Trade button never changed the window"
shot trade-clicked
click_to 602 479 "End tutorial never left the second tutorial's game"

# Quit, the menu's last button, below the Map editor.
click_until program_ended 511 587 "Quit never ended the program"
wait_for_exit "the program never ended"
