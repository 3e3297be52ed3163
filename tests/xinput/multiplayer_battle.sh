#!/usr/bin/env bash
# Two processes of the program fight a battle over loopback: the host resumes a saved network game
# in which Brenmark is at war with Sidrana and its army marches on the border city of Cairne (the
# test program writes it: the test "BattleSave"), picked in the lobby's list of saved games on its
# Session page; each player gets a nation, both press Ready, the host Start and raises the speed to
# the top. The test passes once both session logs show 12 daily sync checks, each comparing the
# other's tables, with no "Sync Error" while the armies fight at the city.
# Arguments: the program, the content folder, the test program that writes the save.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); tests=$(realpath "$3")
players=2
source "$(dirname "$0")/multiplayer_road.sh"

saves="$work/p0/data/Vantrell Kelvane/Savegame/Multiplayer"
VT_BATTLE_SAVE_FOLDER="$saves" "$tests" --gtest_filter=BattleSave.* >"$work/save.log" 2>&1 ||
  { cat "$work/save.log"; fail "the test program wrote no save"; }
[ -f "$saves/Abattle.SAV" ] || fail "no saved game at $saves"

gather
# The lobby's Session tab, then the first saved game of its list: the host resumes it.
session_tab="868 78"
saved_row="760 328"
click 0 $session_tab
click 0 $saved_row
give_nations
wait_for "every player to be in the game" ready_or_start
for i in 0 1; do log_has "$i" 'Loaded "Abattle"' || fail "player $i did not resume the saved game"; done

days_checked() {
  raise_speed
  no_sync_error
  for i in 0 1; do
    [ "$(count_in_log "$i" "Sync check of day")" -ge 12 ] || return 1
  done
}
wait_for "12 game days" days_checked
for i in 0 1; do
  compared=$(count_in_log "$i" "tables compared")
  [ "$compared" -ge 11 ] || fail "player $i compared only $compared tables of the other"
  shoot "$i" "fought$i"
done
echo "2 players played 12 days of the battle in step"
