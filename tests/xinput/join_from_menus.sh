#!/usr/bin/env bash
# Joining a network game from the menus, with real pointer and key events on three processes of the
# program over loopback, each in a window on a display of its own (Xvfb), with "-logon". The host
# opens the multiplayer menu and hosts a game there. The first joiner's multiplayer menu looks for
# games on the local network (the machines' search address is loopback's broadcast address: tests
# never search beyond this machine), and it picks the host's game in the list and presses Join. The
# second joiner plays on another port, where its own search finds nothing; it types the host's
# address and port into the address field, where Enter asks for games, then picks the game found
# and joins. The host picks the scenario and gives each player a nation, all press Ready and the
# host Start; in the game, Enter opens the chat of the first joiner, who sends a line that shows
# over every player's map for the message display time and in the sender's chat log (chat.xwd
# beside open.xwd, host-line.xwd and sent.xwd when a folder for pictures is given). Every wait is
# bounded; a wait that runs out fails the test.
# Arguments: the program, the content folder, a folder for pictures (optional). Exit 77: a tool is
# missing.
set -u
program=$(realpath "$1"); content=$(realpath "$2"); pictures="${3:-}"
source "$(dirname "$0")/need_tools.sh"
need_tools Xvfb xdotool xwd
work=$(mktemp -d)
declare -a xservers=() programs=() displays=() windows=()

source "$(dirname "$0")/sanitizer_reports.sh"
source "$(dirname "$0")/lost_click.sh"
# Ends every program and display; a sanitizer's report in any program's output fails the test.
stop_all() {
  local status=$?
  for pid in "${programs[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${programs[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  done
  for pid in "${xservers[@]}"; do kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  sanitizer_reports_in "$work"/p*/program.log || status=1
  rm -rf "$work"
  exit "$status"
}
trap stop_all EXIT

deadline=$((SECONDS + ${JOIN_TEST_SECONDS:-240}))
fail() {
  echo "FAILED: $*"
  for i in "${!windows[@]}"; do
    [ -n "$pictures" ] && mkdir -p "$pictures" && shot "$i" "failed-player$i" && cp "$work/failed-player$i.xwd" "$pictures/"
    echo "---- player $i: program output"; grep -v "refused: no file" "$work/p$i/program.log" | tail -n 30
  done
  exit 1
}
wait_for() {  # $1: what is waited for, then the command that tells it happened
  local what="$1"; shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
    for pid in "${programs[@]}"; do kill -0 "$pid" 2>/dev/null || fail "a program stopped (waiting for $what)"; done
    sleep 0.5
  done
}

free_port() {
  python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null ||
    echo $((20000 + RANDOM % 20000))
}
port=$(free_port)
other_port=$(free_port)

start_player() {  # $1: index, then the program's own switches
  local i="$1"; shift
  local dir="$work/p$i"
  mkdir -p "$dir/machine/Software/Quenmoor"
  # The local network is searched at loopback's broadcast address.
  printf 'VTSETTINGS 1\ntext "LAN Search Address" "127.255.255.255"\n' >"$dir/machine/Software/Quenmoor/Vantrell Kelvane.settings"
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$dir/display" 2>"$dir/xvfb.log" &
  xservers+=($!)
  wait_for "a display for player $i" test -s "$dir/display"
  displays[$i]=":$(head -1 "$dir/display")"
  (
    cd "$content" || exit 1
    export DISPLAY="${displays[$i]}" SDL_AUDIODRIVER=dummy
    export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" VT_MACHINE_CONFIG_DIR="$dir/machine"
    # The program's frame statistics tell whether its main loop runs (click_to).
    export VT_FRAME_STATISTICS="$dir/frame-statistics.txt"
    unset SDL_VIDEODRIVER
    exec "$program" -window -logon "$@"
  ) >"$dir/program.log" 2>&1 &
  programs+=($!)
}

find_window() {
  windows[$1]=$(DISPLAY="${displays[$1]}" xdotool search --classname VTClass 2>/dev/null | head -1)
  [ -n "${windows[$1]}" ]
}
on() { local i="$1"; shift; DISPLAY="${displays[$i]}" "$@"; }
shot() { on "$1" xwd -id "${windows[$1]}" -silent >"$work/$2.xwd"; }
click() {  # player, x, y
  on "$1" xdotool mousemove --window "${windows[$1]}" "$2" "$3" mousedown 1
  sleep 0.1
  on "$1" xdotool mouseup 1
  sleep 0.2
}
# True once the player's window showed the same picture four times a quarter of a second apart.
steady() {
  local same=0
  shot "$1" "steady$1-last"
  while [ $same -lt 4 ]; do
    [ $SECONDS -ge $deadline ] && return 1
    ${poke:-}
    sleep 0.25
    shot "$1" "steady$1-now"
    if cmp -s "$work/steady$1-now.xwd" "$work/steady$1-last.xwd"; then same=$((same + 1)); else same=0; fi
    mv "$work/steady$1-now.xwd" "$work/steady$1-last.xwd"
  done
}
# A click of player $1 at ($2, $3) that must change its window, given again when it was lost
# (lost_click.sh); $4 says what never happened. (The multiplayer menu never stands still while it
# looks for games: its list's dots grow, and a click there is never given again.)
click_to() {
  shot "$1" before
  click_checked "different_pictures $work/now.xwd $work/before.xwd" "shot $1 now" \
    "same_picture $work/now.xwd $work/before.xwd" "click $1 $2 $3" "$work/p$1/frame-statistics.txt" \
    "$click_tries" "$deadline" || fail "$4"
}
to_main_menu() {  # the splash pictures end at a click
  wait_for "player $1's window" find_window "$1"
  on "$1" xdotool mousemove --window "${windows[$1]}" 5 5
  poke="on $1 xdotool click 1" steady "$1" || fail "player $1's main menu never settled"
}
seated() { grep -q "player \"$1\" takes seat" "$work/p0/program.log"; }
logged() { grep -q "$2" "$work/p$1/program.log"; }

# The main menu's Multiplayer; in the multiplayer menu: Host, Join, the host list's first row, the
# address field.
multiplayer="512 404"; host="302 640"; join="512 640"; first_game="512 212"; address="650 540"

start_player 0 -port "$port" -player Host
start_player 1 -port "$port" -player P1
start_player 2 -port "$other_port" -player P2
for i in 0 1 2; do to_main_menu "$i"; done

click_to 0 $multiplayer "the host's Multiplayer opened no menu"
click_to 0 $host "Host a game opened no lobby"

# The first joiner finds the game on the local network: it picks it and joins.
click_to 1 $multiplayer "the first joiner's Multiplayer opened no menu"
wait_for "the first joiner's search of the local network" logged 1 "looking for games at 127.255.255.255:$port"
pick_and_join() {
  click "$1" $first_game
  click "$1" $join
  for _ in $(seq 10); do seated "$2" && return 0; sleep 0.5; done
  return 1
}
wait_for "the first joiner to join from the list" pick_and_join 1 P1

# The second joiner's search of its own port finds nothing; the address typed asks the host's.
click_to 2 $multiplayer "the second joiner's Multiplayer opened no menu"
wait_for "the second joiner's search of the local network" logged 2 "looking for games at 127.255.255.255:$other_port"
click 2 $address
on 2 xdotool key --delay 20 --repeat 24 BackSpace
on 2 xdotool type --delay 40 "127.0.0.1:$port"
on 2 xdotool key Return
wait_for "the second joiner to ask the address typed" logged 2 "looking for games at 127.0.0.1:$port"
wait_for "the second joiner to join the game found at the address" pick_and_join 2 P2
seated P1 || fail "the first joiner lost its seat"

# The lobby: the host picks the game and gives each seat a nation; all get ready; the host starts.
text_row=16; nation_row_height=20
click 0 516 112
for k in 1 2 3; do
  click 0 186 $((406 + 8 + (k - 1) * text_row))
  click 0 516 $((266 + 2 + (k - 1) * nation_row_height + nation_row_height / 2))
  click 0 516 492
done
session_log() { ls "$work/p$1/data/Vantrell Kelvane/Savegame/"LOG-*.log 2>/dev/null | head -1; }
in_game() { [ -n "$(session_log "$1")" ] && grep -q "Log On" "$(session_log "$1")"; }
ready_or_start() {
  local all=0
  for i in 0 1 2; do
    if in_game "$i"; then all=$((all + 1)); continue; fi
    click "$i" 740 736
    [ "$i" -eq 0 ] && click 0 920 736
  done
  [ $all -eq 3 ]
}
wait_for "every player to be in the game" ready_or_start

# True when two window pictures differ inside a rectangle (rows $3 to $4, columns $5 to $6, outside
# ends): the dump's header gives its size, bytes per line and colour count; cmp gives the bytes that
# differ.
differ_in() {
  local word="od -An -tu4 --endian=big"
  local size lineBytes colours order
  size=$($word -j0 -N4 "$1"); lineBytes=$($word -j48 -N4 "$1"); colours=$($word -j76 -N4 "$1")
  order=$($word -j28 -N4 "$1")
  # A pixel's top byte is padding the user never sees (a frame drawn whole leaves the blend's alpha
  # there, a frame whose map picture was put back 255): it is the last of the four bytes in the
  # least significant byte first order (0), the first in the other.
  cmp -l "$1" "$2" 2>/dev/null | awk -v start=$((size + colours * 12)) -v line="$lineBytes" \
    -v top="$3" -v bottom="$4" -v left="$5" -v right="$6" -v padding=$((order == 0 ? 3 : 0)) '
    { at = $1 - 1 - start; row = int(at / line); column = int((at % line) / 4)
      if (at >= 0 && at % 4 != padding && row >= top && row < bottom && column >= left && column < right) {
        found = 1; exit } }
    END { exit !found }'
}

# Enter opens the chat of a network game: the chat popup (460 by 330, centred) shows.
on 1 xdotool mousemove --window "${windows[1]}" 600 300
poke="" steady 1 || fail "the first joiner's game never settled"
shot 1 open
on 1 xdotool key Return
until ! cmp -s "$work/open.xwd" <(on 1 xwd -id "${windows[1]}" -silent); do
  [ $SECONDS -ge $deadline ] && fail "Enter opened no chat"
  sleep 0.25
done
poke="" steady 1 || fail "the chat never settled"
shot 1 chat
differ_in "$work/open.xwd" "$work/chat.xwd" 219 549 282 742 || fail "Enter changed the window, but not where the chat shows"

# A line typed there goes to every player: the sender's chat log lists it, and it shows over the
# map of every player (the chat's recent lines, above the departments) until the message display
# time (10 s) has passed.
on_map="604 700 8 608"; in_log="283 483 298 726"
poke="" steady 0 || fail "the host's game never settled"
shot 0 host-before
on 1 xdotool type --delay 40 "Hello from P1"
on 1 xdotool key Return
line_shows() { shot "$1" "$2"; differ_in "$work/$3.xwd" "$work/$2.xwd" $4 $5 $6 $7; }
wait_for "the line over the host's map" line_shows 0 host-line host-before $on_map
wait_for "the line in the sender's chat log" line_shows 1 sent chat $in_log
wait_for "the line over the sender's map" line_shows 1 sent chat $on_map
line_gone() { ! line_shows 0 host-after host-before $on_map; }
wait_for "the line to leave the host's map" line_gone
if [ -n "$pictures" ]; then
  mkdir -p "$pictures" && cp "$work/open.xwd" "$work/chat.xwd" "$work/host-line.xwd" "$work/sent.xwd" "$pictures/"
fi
echo "three players met from the menus; Enter opened the chat; a line sent showed to the players"
