#!/usr/bin/env bash
# The program's network menus meeting nobody, or a stranger, over loopback:
#   no-host            "-client" to a port where nobody listens ("SysHostSearch" at 2 s): the
#                      program shows the multiplayer menu, says on its status line that no game
#                      answered there, and goes on running.
#   stranger-in-lobby  a stranger (the test program's hostile peer, speaking the wire itself) joins
#                      the host's lobby and sends the command that begins the game and the map
#                      information of a game: the host drops both with a trace, stays in its lobby,
#                      and a player who joins afterwards takes a seat.
#   late-command       a player that speaks the wire itself (the hostile peer) takes the lobby's
#                      second seat and a nation, and once the game runs sends a command whose due
#                      tick has long passed: the host refuses it, logs the sync error at once in its
#                      session log ("Sync Error - Late Command - From Player 2, ...") and tells every
#                      player on the chat line, the late player included, that the game is paused.
# Arguments: the program, the content folder, the case, the test program holding the hostile peer.
# Exit 77: a tool is missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); case="$3"; tests=$(realpath "$4")
players=1
source "$(dirname "$0")/multiplayer_road.sh"

# The host presses Ready and Start until its game begins (the late player says it is ready itself).
ready_or_start_host() {
  has_session_log 0 && return 0
  click 0 $ready
  click 0 $start
  return 1
}

case "$case" in
  no-host)
    settings_of 0 'number "SysHostSearch" 2000'
    start_player 0 -client 127.0.0.1 -player Lonely
    wait_for "the window" find_window 0
    wait_for "the reason on the status line" grep -q "No game answered at 127.0.0.1:$port." "$work/p0/program.log"
    sleep 2
    kill -0 "${programs[0]}" || fail "the program ended instead of staying in the menu"
    shoot 0 no-host
    ;;
  stranger-in-lobby)
    players=2
    settings_of 0
    start_player 0 -host "Loopback" -player Host
    wait_for "the host's window" find_window 0
    VT_HOSTILE_PORT="$port" "$tests" --gtest_filter='StrangerInTheLobby.*' >"$work/stranger.log" 2>&1 ||
      { cat "$work/stranger.log"; fail "the stranger could not do its part"; }
    wait_for "the host to drop the stranger's begin" grep -q "message 20002 from player .* (Rogue) dropped" "$work/p0/program.log"
    grep -q "message 20006 from player .* (Rogue) dropped" "$work/p0/program.log" || fail "the host took the stranger's game"
    settings_of 1
    start_player 1 -client 127.0.0.1 -player P1
    wait_for "the player's window" find_window 1
    wait_for "the player to take a seat" grep -q 'player "P1" takes seat' "$work/p0/program.log"
    has_session_log 0 && fail "the host began a game"
    shoot 0 stranger-host
    ;;
  late-command)
    players=2
    signals="$work/signals"
    mkdir -p "$signals"
    settings_of 0
    start_player 0 -host "Loopback" -player Host
    wait_for "the host's window" find_window 0
    VT_HOSTILE_PORT="$port" VT_HOSTILE_SIGNALS="$signals" "$tests" --gtest_filter='LatePlayerInTheGame.*' \
      >"$work/late.log" 2>&1 &
    late=$!
    wait_for "the late player to take a seat" grep -q 'player "Rogue" takes seat' "$work/p0/program.log"
    click 0 $(scenario_row)
    give_nations
    touch "$signals/nation-given"
    wait_for "the game to begin" ready_or_start_host
    touch "$signals/game-runs"
    late_player_done() { raise_speed; ! kill -0 "$late" 2>/dev/null; }
    wait_for "the late player's command and its answer" late_player_done
    wait "$late" || { cat "$work/late.log"; fail "the late player did not hear of its refused command"; }
    log_has 0 "Sync Error - Late Command - From Player 2, Command $((0x8003)), Due Tick 1, Ran To" ||
      fail "the host logged no late command"
    shoot 0 late-command-host
    ;;
  *) echo "no case \"$case\""; exit 2 ;;
esac
echo "$case: passed"
