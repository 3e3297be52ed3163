#!/usr/bin/env bash
# Runs on a virtual display of its own: an offer drafted and sent with the real pointer, taking a
# picture of the window (XWD) at each step: a new game of the sample scenario; the State tab; the
# second continent of the nations list opened and its first nation picked; Diplomacy, which opens
# the diplomacy popup toward it (diplomacy.xwd); a treaty of the "We give" column double-clicked
# into the offer (treaty.xwd), then the money (money.xwd); "Send offer", which sends it and closes
# the popup (sent.xwd); then the game menu's "Quit program". The program's exit status goes to
# exit-status.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

# Double-clicks ($1, $2) until the window changes from picture $3, then takes picture $4; $5 is what
# never happened. A slow build may take the two clicks for two single ones.
double_click_to() {
  shot "$3"
  end=$((SECONDS + deadline_seconds))
  shot changed
  while cmp -s "$out/changed.xwd" "$out/$3.xwd"; do
    [ $SECONDS -ge $end ] && { echo "$5"; exit 3; }
    xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 50 1
    sleep 0.5
    shot changed
  done
  settle
  shot "$4"
}

begin_sample_game
click_to 591 740 "State never showed its screen"
# The nations list: the player's nation, then one header per continent; the second opens on three
# nations, the first of them under it.
click_to 60 192 "the second continent never opened"
click_to 60 213 "the first nation of the continent was never picked"
click_to 91 671 "Diplomacy never opened the diplomacy popup"
shot diplomacy
# The "We give" column: its treaties from y 218, its money and goods from y 302 (money first).
xdotool mousemove --window "$window" 700 140
settle
double_click_to 384 226 before-treaty treaty "the treaty never went into the offer"
xdotool mousemove --window "$window" 700 140
settle
double_click_to 384 310 before-money money "the money never went into the offer"
click_to 794 675 "Send offer never closed the popup"
shot sent

# The game menu opens at the pointer: "Quit program" lies 235 pixels below it.
click_to 50 15 "Menu never opened the game menu"
xdotool mousemove --window "$window" 170 250 click 1
wait_for_exit "Quit program never ended the program"
