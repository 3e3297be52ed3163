#!/usr/bin/env bash
# The host's lobby choices hold on every machine of a network game of the sample world: in the
# lobby the host picks "Marrowsea", then on the Settings page the difficulty "Very hard" and the
# starting funds "Very high" (the scenario's own are "Normal" and "High"), gives the nations, and
# the game begins; the host raises the speed. The test passes once each player's own automatic save
# of the game says difficulty 4 and funds 3 (the test program reads it), and each session log has
# compared the other's daily tables with no "Sync Error"; a picture of the lobby
# (MULTIPLAYER_TEST_SHOTS) shows the choices.
# Arguments: the program, the content folder, the test program that reads saves.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); tests=$(realpath "$3")
players=2
source "$(dirname "$0")/multiplayer_road.sh"

save_daily
gather
click 0 $(scenario_row)
# The Settings page, right of the nations: "Very hard" is the fifth of the difficulties, "Very
# high" the fourth of the starting funds.
very_hard="712 304"
very_high="936 276"
click 0 $very_hard
click 0 $very_high
shoot 0 lobby
give_nations
wait_for "every player to be in the game" ready_or_start

both_keep_the_choices() {
  raise_speed
  no_sync_error
  for i in 0 1; do save_shows "$i" '^rules difficulty 4 funds 3$' || return 1; done
}
wait_for "each player's save to keep the host's choices" both_keep_the_choices
for i in 0 1; do shoot "$i" "game$i"; done
compared_in_step
echo "both players' games keep the host's difficulty and starting funds"
