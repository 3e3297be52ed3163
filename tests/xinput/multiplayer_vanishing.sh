#!/usr/bin/env bash
# Network games of the sample world whose players vanish, played by processes of the program over
# loopback as multiplayer_loopback.sh plays them, with the session's time-out ("SysPeerTimeout") at
# 6 s. Each case gets into the game, runs two days at the top speed and then:
#   killed-peer   three players; the second client is killed: the host shows whom its game waits
#                 for, and after the time-out the host and the other client show that the player
#                 left; the two play on in step.
#   stopped-peer  two players; the client is stopped for 3 s and let go on: the host shows whom it
#                 waits for meanwhile, the client catches up, nobody is dropped and both play on in
#                 step.
#   killed-host   two players; the host is killed: the client shows "HOST CONNECTION LOST." and
#                 goes on running.
# What a person sees on the game's frame is written to the session log too, which the script reads.
# Arguments: the program, the content folder, the case. Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); case="$3"
players=2
[ "$case" = killed-peer ] && players=3
source "$(dirname "$0")/multiplayer_road.sh"

timeout_ms=6000
# Waits at most $1 seconds for what follows, within the whole test's bound.
within() {
  local seconds="$1" what="$2"; shift 2
  local saved=$deadline
  deadline=$((SECONDS + seconds < deadline ? SECONDS + seconds : deadline))
  wait_for "$what" "$@"
  deadline=$saved
}
days_of() { count_in_log "$1" "Sync check of day"; }
# Every player still running has logged at least $1 days.
days_reached() {
  raise_speed
  no_sync_error
  for i in "${living[@]}"; do [ "$(days_of "$i")" -ge "$1" ] || return 1; done
}

gather "number \"SysPeerTimeout\" $timeout_ms"
enter_game
wait_for "two game days" days_reached 2

case "$case" in
  killed-peer)
    kill -KILL "${programs[2]}"; let_go 2
    within 20 "the host to show whom it waits for" log_has 0 'Waiting for P2 (slot 3)'
    for i in 0 1; do
      within 30 "player $i to show that P2 left" log_has "$i" 'Player 3 (P2) has left the game.'
    done
    # A player's leaving pauses each game; the host lets it run on.
    raises=0
    reached=$(( $(days_of 0) + 2 ))
    wait_for "two more days for the two left" days_reached "$reached"
    ;;
  stopped-peer)
    kill -STOP "${programs[1]}"; let_go 1
    within 20 "the host to show whom it waits for" log_has 0 'Waiting for P1 (slot 2)'
    sleep 3
    kill -CONT "${programs[1]}"; living+=(1)
    reached=$(( $(days_of 0) + 2 ))
    wait_for "two more days for both" days_reached "$reached"
    for i in 0 1; do log_has "$i" 'has left the game' && fail "player $i dropped a player who came back"; done
    ;;
  killed-host)
    kill -KILL "${programs[0]}"; let_go 0
    within 30 "the client to show that its host is lost" log_has 1 'HOST CONNECTION LOST.'
    sleep 1
    kill -0 "${programs[1]}" || fail "the client stopped when it lost its host"
    ;;
  *) echo "no case \"$case\""; exit 2 ;;
esac
for i in "${living[@]}"; do shoot "$i" "$case-player$i"; done
echo "$case: passed"
