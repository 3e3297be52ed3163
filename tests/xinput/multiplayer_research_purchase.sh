#!/usr/bin/env bash
# A research picked and a unit bought by one player of a network game of the sample world are the
# other machine's game too. Player 0 (Brenmark), while the game waits paused at its start: on the
# Research department's Technologies page the first technology listed and "Research it", on its
# Designs page the Army branch, the first design (Armoured Column) and "Build one". The host raises
# the speed. The test passes once each player's own automatic save shows a technology in
# Brenmark's research that Calvessa's lacks and one Armoured Column more for Brenmark than for
# Calvessa (the two begin with the same forces; the test program reads the saves), each session log
# having compared the other's daily tables with no "Sync Error" (pictures with
# MULTIPLAYER_TEST_SHOTS: research0, bought0).
# Arguments: the program, the content folder, the test program that reads saves.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); tests=$(realpath "$3")
players=2
source "$(dirname "$0")/multiplayer_road.sh"
# Player 0's clicks (window coordinates): the frame's Research tab, the department's page tabs, the
# first technology and "Research it", the Army branch, the first design and "Build one".
research_tab="255 740"
technologies_page="179 94"
first_technology="109 160"
research_it="180 672"
designs_page="293 94"
army_branch="65 129"
first_design="109 180"
build_one="180 332"
armour=20

save_daily
gather
enter_game

click_to_change 0 $research_tab
click_to_change 0 $technologies_page
click_to_change 0 $first_technology
click 0 $research_it
shoot 0 research0
click_to_change 0 $designs_page
click_to_change 0 $army_branch
click_to_change 0 $first_design
click 0 $build_one
shoot 0 bought0

# Player $1's newest save shows Brenmark's research and purchase.
field_of() { sed -E "s/.* $2 ([^ ]*).*/\1/" <<<"$1"; }
count_of() { tr ',' '\n' <<<"$1" | sed -n "s/^$2://p"; }
done_in_save() {
  local lines b c btechs ctechs bunits cunits tech barmour carmour
  lines=$(report "$1")
  b=$(grep ' Brenmark: ' <<<"$lines")
  c=$(grep ' Calvessa: ' <<<"$lines")
  [ -n "$b" ] && [ -n "$c" ] || return 1
  btechs=$(field_of "$b" techs); ctechs=$(field_of "$c" techs)
  bunits=$(field_of "$b" units); cunits=$(field_of "$c" units)
  barmour=$(count_of "$bunits" $armour); carmour=$(count_of "$cunits" $armour)
  [ "${barmour:-0}" -eq $((${carmour:-0} + 1)) ] || return 1
  for tech in ${btechs//,/ }; do
    [ "$tech" != "-" ] && [[ ",$ctechs," != *",$tech,"* ]] && return 0
  done
  return 1
}
done_everywhere() {
  raise_speed
  no_sync_error
  done_in_save 0 && done_in_save 1
}
wait_for "both players' saves to show player 0's research and purchase" done_everywhere
compared_in_step
echo "player 0's research and purchase are player 1's game too"
