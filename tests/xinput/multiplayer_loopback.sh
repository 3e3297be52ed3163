#!/usr/bin/env bash
# A network game of the sample world over loopback, played by several processes of the program
# with real pointer events: each runs in a window on a virtual display of its own, with "-logon".
# The first hosts ("-host"), the others join it ("-client 127.0.0.1"), all on one free port, into the
# multiplayer lobby. There the host picks the scenario "Marrowsea", gives each player a nation and
# every player presses Ready; the host presses Start. Every player then orders the units of its
# capital (the hex the game opens on, selected: its blue ring shows where) two columns west with a
# Shift+left click on the capital (a selection without the unit popup) and a right click there, and the host raises the speed to the top. The
# test passes once every session log shows 11 daily sync checks (tables sent, and each other
# player's compared) and every window shows the map around its capital changed (the units walked
# off), and fails on any "Sync Error" or when a bounded wait runs out. A game of 31 days or more
# also shows the scenario's war of day 30 carried out on the same tick in every player's log.
# Arguments: the program, the content folder, the number of players (2 to 7). Exit 77: a tool is
# missing. VT_LOOPBACK_DAYS asks for a longer game (with MULTIPLAYER_TEST_SECONDS to bound it).
set -u
program=$(realpath "$1"); content=$(realpath "$2"); players="${3:-2}"
source "$(dirname "$0")/multiplayer_road.sh"
days=${VT_LOOPBACK_DAYS:-11}

need_tools xwd python3
gather
enter_game

# Player $1's window as a picture $work/$2.xwd.
picture() { DISPLAY="${displays[$1]}" xwd -id "${windows[$1]}" -silent >"$work/$2.xwd"; }
declare -a capitals=()
capital_ringed() {
  picture "$1" "ring$1"
  capitals[$1]=$("$pictures" ring "$work/ring$1.xwd")
  [ -n "${capitals[$1]}" ]
}
ring_moved_west() {
  local at
  picture "$1" "ordered$1"
  at=$("$pictures" ring "$work/ordered$1.xwd")
  [ -n "$at" ] && [ "${at%% *}" -lt $((${capitals[$1]%% *} - 20)) ]
}
# The units of the capital, ordered two columns (37 pixels) west; the order goes out before the clock
# runs and walks as it runs.
for i in $(seq 0 $((players - 1))); do
  wait_for "player $i's capital to show selected" capital_ringed "$i"
  read -r x y <<<"${capitals[$i]}"
  DISPLAY="${displays[$i]}" xdotool keydown shift
  click "$i" "$x" "$y"
  DISPLAY="${displays[$i]}" xdotool keyup shift
  DISPLAY="${displays[$i]}" xdotool mousemove --window "${windows[$i]}" $((x - 37)) "$y" click 3
  # The pointer off the map (the top bar's gap before Pause): the map's tooltip, hung from a resting
  # pointer, would cover the hexes the ring and the units' walk are read from.
  DISPLAY="${displays[$i]}" xdotool mousemove --window "${windows[$i]}" 292 15
  wait_for "player $i's order to move the ring west" ring_moved_west "$i"
done

days_checked() {
  raise_speed
  no_sync_error
  for i in $(seq 0 $((players - 1))); do
    [ "$(count_in_log "$i" "Sync check of day")" -ge "$days" ] || return 1
  done
}
wait_for "$days game days" days_checked

for i in $(seq 0 $((players - 1))); do
  compared=$(count_in_log "$i" "tables compared")
  [ "$compared" -ge $(((days - 1) * (players - 1))) ] || fail "player $i compared only $compared tables of the others"
  read -r x y <<<"${capitals[$i]}"
  picture "$i" "walked$i"
  changed=$("$pictures" differ "$work/ordered$i.xwd" "$work/walked$i.xwd" $((x - 50)) $((y - 30)) $((x + 15)) $((y + 30)))
  [ "$changed" -ge 40 ] || fail "player $i's units never walked off the capital ($changed pixels changed)"
  shoot "$i" "walked$i"
done
# The scenario's war of day 30 (scheduled action code 2), in a game that reaches it: every player's
# log shows it carried out, and on the same tick as the host's.
if [ "$days" -ge 31 ]; then
  war_line() { grep -m1 -- "Scheduled action code 2:" "$(session_log "$1")"; }
  host_war=$(war_line 0)
  [ -n "$host_war" ] || fail "the host never carried out the scheduled war"
  for i in $(seq 1 $((players - 1))); do
    [ "$(war_line "$i")" = "$host_war" ] || fail "player $i's war \"$(war_line "$i")\" is not the host's \"$host_war\""
  done
  echo "the scheduled war broke out on every machine alike: $host_war"
fi
echo "$players players played $days days in step, their units walking"
