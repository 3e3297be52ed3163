#!/usr/bin/env bash
# What one player orders by clicks in a network game of the sample world is done on the other
# machine too. Player 0 (Brenmark), while the game waits paused at its start: on the Trade
# department's Taxes page the income tax bar clicked near its left end, on its Loans page "Take a
# loan", on the State department's nations the second player's nation (Calvessa) picked and
# "Declare war". The host raises the speed. The test passes once each player's own automatic save
# shows Brenmark's income tax cut, its loan and the war on both sides (the test program reads the
# saves), each session log having compared the other's daily tables with no "Sync Error"; player 1
# then opens its State figures, which say it is at war (pictures with MULTIPLAYER_TEST_SHOTS:
# orders0, figures1).
# Arguments: the program, the content folder, the test program that reads saves.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); tests=$(realpath "$3")
players=2
source "$(dirname "$0")/multiplayer_road.sh"
# Player 0's clicks (window coordinates).
income_tax="150 150"    # the first bar of the Taxes page, a sixth of its length
take_loan="62 572"
second_nation="60 191"  # the nations list: the player's own, the first continent, then Calvessa
declare_war="267 671"

save_daily
gather
enter_game

# The bar and the nation picked show at once, and a second click there does the same again: a click
# the page was not yet ready for is given again. "Take a loan" and "Declare war" are clicked once.
click_to_change 0 $trade_tab
click_to_change 0 $income_tax
click_to_change 0 $loans_page
click 0 $take_loan
click_to_change 0 $state_tab
click_to_change 0 $second_nation
click 0 $declare_war
shoot 0 orders0

# Player $1's newest save shows Brenmark's orders: its income tax under half its business tax (the
# cabinet scales the rates together from day to day), one loan more than Calvessa's taken on the
# first day (the scenario's debt gives each the same; the cabinet may repay it since), and the two
# regions at war with each other.
orders_in_save() {
  local lines b c bslot income business bloans bwar cslot cloans cwar
  lines=$(report "$1")
  b=$(grep ' Brenmark: ' <<<"$lines")
  c=$(grep ' Calvessa: ' <<<"$lines")
  [ -n "$b" ] && [ -n "$c" ] || return 1
  read -r _ bslot _ _ income business _ bloans _ bwar _ <<<"$b"
  read -r _ cslot _ _ _ _ _ cloans _ cwar _ <<<"$c"
  awk -v i="$income" -v b="$business" 'BEGIN { exit !(i < b / 2) }' || return 1
  [ "$bloans" -eq $((cloans + 1)) ] && [[ ",$bwar," == *",${cslot},"* && ",$cwar," == *",${bslot},"* ]]
}
orders_done_everywhere() {
  raise_speed
  no_sync_error
  orders_in_save 0 && orders_in_save 1
}
wait_for "both players' saves to show player 0's orders" orders_done_everywhere
click_to_change 1 $state_tab
click_to_change 1 $figures_page
shoot 1 figures1
compared_in_step
echo "player 0's tax, loan and war are player 1's game too"
