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
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
declare -a xservers=() programs=() displays=() windows=()

stop_all() {
  for pid in "${programs[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${programs[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  done
  for pid in "${xservers[@]}"; do kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap stop_all EXIT

# The whole game is bounded; each wait below gives up at this deadline.
deadline=$((SECONDS + ${MULTIPLAYER_TEST_SECONDS:-170}))
# With MULTIPLAYER_TEST_SHOTS naming a folder, a failure leaves a picture of each window there.
fail() {
  echo "FAILED: $*"
  if [ -n "${MULTIPLAYER_TEST_SHOTS:-}" ] && command -v xwd >/dev/null 2>&1; then
    mkdir -p "$MULTIPLAYER_TEST_SHOTS"
    for i in "${!windows[@]}"; do
      [ -n "${windows[$i]}" ] && DISPLAY="${displays[$i]}" xwd -id "${windows[$i]}" -silent >"$MULTIPLAYER_TEST_SHOTS/player$i.xwd"
    done
  fi
  for i in $(seq 0 $((players - 1))); do
    echo "---- player $i: program output"; tail -n 40 "$work/p$i/program.log"
    for log in "$work/p$i/data/Vantrell Kelvane/Savegame/"LOG-*.log; do
      [ -f "$log" ] && { echo "---- player $i: $(basename "$log")"; tail -n 20 "$log"; }
    done
  done
  exit 1
}
# Waits until the command succeeds, polling every half second; $1 says what is waited for.
wait_for() {
  local what="$1"; shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
    for pid in "${programs[@]}"; do kill -0 "$pid" 2>/dev/null || fail "a program stopped (waiting for $what)"; done
    sleep 0.5
  done
}

# A free port: the one the system gives a socket bound to port 0.
port=$(python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null) ||
  port=$((20000 + RANDOM % 20000))

start_player() {  # $1: index (0 hosts), then the program's own switches
  local i="$1"; shift
  local dir="$work/p$i"
  mkdir -p "$dir"
  # A display of its own, numbered by the server (no race for a free number).
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$dir/display" 2>"$dir/xvfb.log" &
  xservers+=($!)
  wait_for "a display for player $i" test -s "$dir/display"
  displays[$i]=":$(head -1 "$dir/display")"
  (
    cd "$content" || exit 1
    export DISPLAY="${displays[$i]}" SDL_AUDIODRIVER=dummy
    export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" VT_MACHINE_CONFIG_DIR="$dir/machine"
    unset SDL_VIDEODRIVER
    exec "$program" -window -logon -port "$port" "$@"
  ) >"$dir/program.log" 2>&1 &
  programs+=($!)
}

find_window() {  # $1: index
  windows[$1]=$(DISPLAY="${displays[$1]}" xdotool search --classname VTClass 2>/dev/null | head -1)
  [ -n "${windows[$1]}" ]
}

# A click of player $1 at ($2, $3) of its window.
click() {
  DISPLAY="${displays[$1]}" xdotool mousemove --window "${windows[$1]}" "$2" "$3" mousedown 1
  sleep 0.1
  DISPLAY="${displays[$1]}" xdotool mouseup 1
  sleep 0.2
}

session_log() { ls "$work/p$1/data/Vantrell Kelvane/Savegame/"LOG-*.log 2>/dev/null | head -1; }
has_session_log() { [ -n "$(session_log "$1")" ] && grep -q "Log On" "$(session_log "$1")"; }
count_in_log() { local log; log=$(session_log "$1"); if [ -n "$log" ]; then grep -c "$2" "$log"; else echo 0; fi; }

# The lobby "LOB_MUL1" (window coordinates): the rows of the scenario, player and nation lists, the
# nation's gift, Ready and Start; in the game, the top bar's "+".
# A text row is 16 high; a nation row (the screen "LOB_REGROW") 20.
text_row=16
nation_row_height=20
scenario_row() { echo "516 $((104 + 8))"; }
player_row() { echo "186 $((406 + 8 + ($1 - 1) * text_row))"; }
nation_row() { echo "516 $((266 + 2 + ($1 - 1) * nation_row_height + nation_row_height / 2))"; }
give_nation="516 492"
ready="740 736"
start="920 736"
faster="801 16"

start_player 0 -host "Loopback" -player Host
wait_for "the host's window" find_window 0
for i in $(seq 1 $((players - 1))); do start_player "$i" -client 127.0.0.1 -player "P$i"; done
for i in $(seq 1 $((players - 1))); do
  wait_for "player $i's window" find_window "$i"
  wait_for "player $i to take a seat" grep -q "player \"P$i\" takes seat" "$work/p0/program.log"
done

# The host picks the game; then it gives nation k to the k-th player of its list (seats in order).
click 0 $(scenario_row)
for k in $(seq 1 "$players"); do
  click 0 $(player_row "$k")
  click 0 $(nation_row "$k")
  click 0 $give_nation
done

# Ready is shown once a player has a nation: each presses it until the game begins; the host's
# Start is shown once every player is ready.
ready_or_start() {
  local all=0
  for i in $(seq 0 $((players - 1))); do
    if has_session_log "$i"; then all=$((all + 1)); continue; fi
    click "$i" $ready
    [ "$i" -eq 0 ] && click 0 $start
  done
  [ $all -eq "$players" ]
}
wait_for "every player to be in the game" ready_or_start

# The top speed: the host raises it a level at each look at the logs (a raise counts from the
# speed the peers have confirmed, so quick presses would not add up).
raises=0
days_checked() {
  if [ $raises -lt 12 ]; then click 0 $faster; raises=$((raises + 1)); fi
  for i in $(seq 0 $((players - 1))); do
    grep -q "Sync Error" "$(session_log "$i")" && fail "player $i logged a sync error"
    [ "$(count_in_log "$i" "Sync check of day")" -ge 11 ] || return 1
  done
}
wait_for "11 game days" days_checked

for i in $(seq 0 $((players - 1))); do
  compared=$(count_in_log "$i" "tables compared")
  [ "$compared" -ge $((10 * (players - 1))) ] || fail "player $i compared only $compared tables of the others"
done
echo "$players players played 11 days in step"
