#!/usr/bin/env bash
# Runs on a virtual display of its own: offers drafted and sent with the real pointer, and the
# answers seen, taking a picture of the window (XWD) at each step: a new game of the sample scenario;
# the State tab; the first continent of the nations list opened and its second nation (Orun Tal)
# picked, an ally of the player's nation since the scenario began; Diplomacy, which opens the
# diplomacy popup toward it (diplomacy.xwd); the end of their Air Intelligence treaty, the first row
# of the "We give" column's treaties, double-clicked into the offer (treaty.xwd), then the money
# (money.xwd); "Send offer", which sends it and closes the popup (sent.xwd); Diplomacy again, the
# Guarantee and the money into the offer (guarantee.xwd, money-again.xwd) and sent; Brenmark, the
# first nation of the continent, picked and offered an alliance and money (alliance.xwd), which a
# nation that thinks nothing of the player yet declines; the clock at Fast for three days, then
# paused (ran.xwd): a nation answers one offer of a sender a day, on a day of its planning; Orun
# Tal's Diplomacy once more (answered.xwd), whose news shows the three answers (the end declined, the
# Guarantee agreed, the alliance declined) and whose "Between us" the Guarantee; then the game
# menu's "Quit program".
# The program's exit status goes to exit-status.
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

# The pointer out of the lists' way (their tooltips would cover rows), then a double click.
double_click_row() {
  xdotool mousemove --window "$window" 700 140
  settle
  double_click_to "$@"
}

begin_sample_game
click_to 591 740 "State never showed its screen"
# The nations list: the player's nation, then one header per continent; the first opens on three
# nations, the second of them Orun Tal.
click_to 60 170 "the first continent never opened"
click_to 60 213 "the second nation of the continent was never picked"
click_to 91 671 "Diplomacy never opened the diplomacy popup"
shot diplomacy
# The "We give" column: its treaties from y 218 by name (the two nations' Air Intelligence and
# Alliance to be ended, then the Guarantee), its money and goods from y 288 (money first).
double_click_row 384 226 before-treaty treaty "the treaty never went into the offer"
double_click_row 384 296 before-money money "the money never went into the offer"
click_to 794 675 "Send offer never closed the popup"
shot sent

click_to 91 671 "Diplomacy never opened the diplomacy popup again"
double_click_row 384 256 before-guarantee guarantee "the Guarantee never went into the offer"
double_click_row 384 296 before-money-again money-again "the money never went into the second offer"
click_to 794 675 "Send offer never closed the popup the second time"

click_to 60 192 "Brenmark was never picked"
click_to 91 671 "Diplomacy never opened the diplomacy popup toward Brenmark"
double_click_row 384 226 before-alliance alliance-only "the alliance never went into the offer"
double_click_row 384 296 before-alliance-money alliance "the money never went into the alliance's offer"
click_to 794 675 "Send offer never closed the popup the third time"
click_to 60 213 "Orun Tal was never picked again"

# Three days at Fast: the nation answers its news once a day, one offer of a sender a day. Its
# thinking runs on its own thread, which a loaded machine can keep a day or two behind the clock:
# while "Between us" has no seventh tie yet (rows 304 to 319), a day more, five at most.
days_at_fast 3 sent
click_to 91 671 "Diplomacy never opened the diplomacy popup after the days"
shot answered
for _ in 1 2 3 4 5; do
  [ "$(area_sum "$out/answered.xwd" 304 319 36 250)" != "$(area_sum "$out/diplomacy.xwd" 304 319 36 250)" ] && break
  click_to 930 675 "Close never closed the popup while the answers were awaited"
  days_at_fast 1 answered
  click_to 91 671 "Diplomacy never opened the diplomacy popup after another day"
  shot answered
done

# The game menu opens at the pointer: "Quit program" lies 235 pixels below it.
click_to 930 675 "Close never closed the popup"
click_to 50 15 "Menu never opened the game menu"
quit_from_menu
