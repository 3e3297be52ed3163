#!/usr/bin/env bash
# An offer between the two human players of a network game of the sample world. Player 0
# (Brenmark), while the game waits paused at its start, picks the second player's nation
# (Calvessa) on the State department's nations, opens the diplomacy popup and double-clicks a
# treaty and the money of its "We give" column into the offer (an alliance and money) and sends
# it; the host sets the speed to Faster. Once player 1's game has run two days the host pauses it;
# player 1 opens its nations' first continent, picks Brenmark, opens the diplomacy popup, picks the
# offer in "News and offers" and accepts it; the host sets Fastest. The test passes once each
# player's own automatic save shows the two regions bound by a treaty (the test program reads the
# saves), each session log having compared the other's daily tables with no "Sync Error"; each
# player's diplomacy popup then opens on the other again. Pictures with MULTIPLAYER_TEST_SHOTS:
# drafted0, offered1, treaty0, treaty1.
# Arguments: the program, the content folder, the test program that reads saves.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); tests=$(realpath "$3")
players=2
source "$(dirname "$0")/multiplayer_road.sh"
need_tools xwd python3

# A double click of player $1 at ($2, $3), the pointer then moved off the lists.
double_click() {
  DISPLAY="${displays[$1]}" xdotool mousemove --window "${windows[$1]}" "$2" "$3" click --repeat 2 --delay 50 1
  sleep 0.3
  DISPLAY="${displays[$1]}" xdotool mousemove --window "${windows[$1]}" 700 140
  sleep 0.3
}

save_daily
gather
enter_game

# Player 0's nations list: its own, the first continent, then Calvessa (a nation picked shows at
# once, and a second click on it picks it again, so a click the page was not ready for is given
# again). The popup's "We give"
# column: its treaties from y 218, its money and goods from y 288 (money first).
second_nation="60 191"
given_treaty="384 226"
given_money="384 295"
send_offer="794 675"
click_to_change 0 $state_tab
click_to_change 0 $second_nation
click_to_change 0 $diplomacy_button
double_click 0 $given_treaty
double_click 0 $given_money
shoot 0 drafted0
click_to_change 0 $send_offer
click 0 $faster_speed
wait_for "player 1's game to run two days" days_checked_by 1 2
# The host pauses the game, pressing Pause again (it sets the speed to none: a second press changes
# nothing) until player 1's days stand still for four seconds. A lost press left the game running,
# and player 1's clicks below, each judged by whether its window changed, took a day's new date for
# the window's answer.
days_stand_still() {
  local before
  before=$(count_in_log 1 "Sync check of day")
  sleep 4
  [ "$(count_in_log 1 "Sync check of day")" = "$before" ] && return 0
  click 0 $pause
  return 1
}
click 0 $pause
wait_for "the host's pause to stop player 1's days" days_stand_still

# Player 1's nations list: its own, then the continents; the first holds Brenmark first.
first_continent="60 170"
first_nation="60 191"
accept="805 611"
click_to_change 1 $state_tab
click_to_change 1 $first_continent
click_to_change 1 $first_nation
click_to_change 1 $diplomacy_button
# "News and offers" lists the newest first, a row each 20 pixels from y 221: the offer, sent on the
# first day, stands above the first day's news, the last row; news of the days since (a war a
# computer region declared) stands above it. The rows that show text are counted in the picture.
sleep 1
picture_of 1 news
rows=0
while [ $rows -lt 18 ] &&
  [ "$("$pictures" light "$work/news.xwd" 775 $((216 + rows * 20)) 985 $((226 + rows * 20)))" -gt 20 ]; do
  rows=$((rows + 1))
done
[ $rows -ge 2 ] || fail "player 1's news and offers show $rows rows, not the offer and the first day's news"
# The row picked shows before Accept is pressed: on a loaded machine a click sent at once may reach
# the popup before it has taken the row.
click_to_change 1 880 $((221 + (rows - 2) * 20))
shoot 1 offered1
click_to_change 1 $accept
click 0 $fastest_speed

# Player $1's newest save shows Brenmark and Calvessa each with a treaty with the other.
bound_in_save() {
  local lines b c bslot btreaties cslot ctreaties
  lines=$(report "$1")
  b=$(grep ' Brenmark: ' <<<"$lines")
  c=$(grep ' Calvessa: ' <<<"$lines")
  [ -n "$b" ] && [ -n "$c" ] || return 1
  read -r _ bslot _ _ _ _ _ _ _ _ _ btreaties _ <<<"$b"
  read -r _ cslot _ _ _ _ _ _ _ _ _ ctreaties _ <<<"$c"
  [[ ",$btreaties," == *",${cslot},"* && ",$ctreaties," == *",${bslot},"* ]]
}
treaty_everywhere() {
  no_sync_error
  bound_in_save 0 && bound_in_save 1
}
wait_for "both players' saves to show the treaty" treaty_everywhere
for i in 0 1; do
  click_to_change "$i" $diplomacy_button
  shoot "$i" "treaty$i"
done
compared_in_step
echo "player 1 accepted player 0's offer, and both games hold the treaty"
