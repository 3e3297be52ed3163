#!/usr/bin/env bash
# A network game of the sample world over loopback, played by several processes of the program
# with real pointer events: each runs in a window on a virtual display of its own, with "-logon".
# The first hosts ("-host"), the others join it ("-client 127.0.0.1"), all on one free port, into the
# multiplayer lobby. There the host picks the scenario "Marrowsea", gives each player a nation and
# every player presses Ready; the host presses Start, then raises the speed to the top. The test
# passes once every session log shows 11 daily sync checks (tables sent, and each other player's
# compared) and fails on any "Sync Error" or when a bounded wait runs out.
# Arguments: the program, the content folder, the number of players (2 to 7). Exit 77: a tool is
# missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); players="${3:-2}"
source "$(dirname "$0")/multiplayer_road.sh"

gather
enter_game

days_checked() {
  raise_speed
  no_sync_error
  for i in $(seq 0 $((players - 1))); do
    [ "$(count_in_log "$i" "Sync check of day")" -ge 11 ] || return 1
  done
}
wait_for "11 game days" days_checked

for i in $(seq 0 $((players - 1))); do
  compared=$(count_in_log "$i" "tables compared")
  [ "$compared" -ge $((10 * (players - 1))) ] || fail "player $i compared only $compared tables of the others"
done
echo "$players players played 11 days in step"
