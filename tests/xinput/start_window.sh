# Sourced by the scripts of this folder on a virtual display of its own: starts the program in a window and waits
# until the main menu stays still. Needs $program and $out ($switches, when set, adds switches of
# the program's command line, e.g. -mapedit; $rest, when set, is where the pointer waits and clicks
# the splash pictures away, "x y": by default "5 5", which on a map would scroll it; $window_switch,
# when set, takes the place of "-window", which sets a window of 1024 by 768 over what the settings
# say, e.g. empty to start as the settings say); sets $window
# and the helpers shot
# (a picture of the window into $out/NAME.xwd), settle (until the picture stays the same),
# settle_after_change (until it differs from a given picture, then stays the same), area_bytes and
# area_sum (the pixels of a rectangle of a picture, their checksum), click_until (a click given
# again when it was lost, until a check holds), click_to and key_to (a click or a key that must
# change the window), rest_off_map (the pointer moved off the map, the window settled),
# quit_from_menu (the game menu's "Quit program"), days_at_fast (the clock run at Fast for a
# number of days, then paused), load_saved_game (a lobby row's saved
# game double-clicked until it loaded), quick_save_again (Ctrl+S until the loaded game's file is
# written anew) and wait_for_exit (until the program ends, its exit status
# into $out/exit-status).
#
# Every wait is bounded by what it waits for, up to a generous deadline, never by a fixed time: a
# sanitizer build on a busy machine starts and draws many times slower than a release build.
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" VT_MACHINE_CONFIG_DIR="$out/machine"
export SDL_AUDIODRIVER=dummy
# The program's frame statistics tell whether its main loop runs (click_until).
export VT_FRAME_STATISTICS="$out/frame-statistics.txt"
unset SDL_VIDEODRIVER
deadline_seconds=300
source "$(dirname "${BASH_SOURCE[0]}")/lost_click.sh"

# What a program that never showed its window was doing: its log, and where each of its threads
# stands (a backtrace where gdb is installed), so that a hang seen once on a busy machine can be found.
describe_stuck_program() {
  echo "the display's windows:"
  for id in $(xdotool search --name '' 2>/dev/null); do echo "  $id \"$(xdotool getwindowname "$id" 2>/dev/null)\""; done
  echo "the program's log:"; tail -n 40 "$out/program.log"
  if command -v gdb >/dev/null; then
    gdb -p "$pid" -batch -nx -ex "set pagination off" -ex "thread apply all bt 25" 2>&1 | grep -E '^(Thread|#)'
  else
    for task in /proc/$pid/task/*; do echo "  thread ${task##*/}: $(cat "$task/comm") in $(cat "$task/wchan" 2>/dev/null)"; done
  fi
}

# Starts the program and waits up to $1 seconds for its window; false when none shows by then.
start_program() {
  "$program" ${window_switch--window} ${switches:-} >>"$out/program.log" 2>&1 &
  pid=$!
  window=""
  local until=$((SECONDS + $1))
  while [ -z "$window" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "the program stopped"; cat "$out/program.log"; exit 3; }
    [ $SECONDS -ge $until ] && return 1
    sleep 0.1
    window=$(xdotool search --classname VTClass 2>/dev/null | head -1)
  done
}

trap 'kill -TERM $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
# Once on a busy CI machine a program stayed up without ever opening a window. Which start-up step
# hangs is not known yet: the first start's state is printed, and the program is started once more
# so that the step this script tests still runs.
if ! start_program 120; then
  echo "no window of class VTClass after 120s on display $DISPLAY; starting the program again"
  describe_stuck_program
  kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  start_program "$deadline_seconds" || {
    echo "no window of class VTClass after ${deadline_seconds}s more on display $DISPLAY"
    describe_stuck_program
    exit 3
  }
fi

shot() { xwd -id "$window" -silent >"$out/$1.xwd"; }

# The processor time the program's main thread (which takes the input and draws) has used, in
# clock ticks.
program_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/task/$pid/stat" 2>/dev/null || echo 0; }

# True once the window has shown the same picture four times a quarter of a second apart while the
# program's main thread ran for at least steady_ticks clock ticks, false when the deadline `end`
# passes first. A still picture alone proves nothing on a loaded machine: a program that gets no
# processor for a second draws nothing new either, and would be taken as settled before it handled
# the last event (or before the map's zoom animation ended). Idle, the program's main thread uses
# about 8 ticks a second here; `poke` (may be empty) runs before each picture.
steady_ticks=4
steady() {
  local same=0 ticks_at_change
  ticks_at_change=$(program_ticks)
  shot steady-last
  while [ $same -lt 4 ] || [ $(($(program_ticks) - ticks_at_change)) -lt $steady_ticks ]; do
    [ $SECONDS -ge $end ] && return 1
    kill -0 "$pid" 2>/dev/null || { echo "the program stopped"; return 1; }
    $poke
    sleep 0.25
    shot steady-now
    if cmp -s "$out/steady-now.xwd" "$out/steady-last.xwd"; then
      same=$((same + 1))
    else
      same=0
      ticks_at_change=$(program_ticks)
    fi
    mv "$out/steady-now.xwd" "$out/steady-last.xwd"
  done
}

settle() {
  end=$((SECONDS + deadline_seconds))
  poke="" steady || { echo "the window never settled"; exit 3; }
}

# $1: the picture the window must leave; $2: what to say when it never does.
settle_after_change() {
  end=$((SECONDS + deadline_seconds))
  shot changed
  while cmp -s "$out/changed.xwd" "$out/$1.xwd"; do
    [ $SECONDS -ge $end ] && { echo "$2"; exit 3; }
    sleep 0.25
    shot changed
  done
  settle
}

# The pixels of a rectangle of a window picture (rows $2 to $3, columns $4 to $5, outside ends),
# row after row, 4 bytes each as the dump holds them; found through the dump's header: its size,
# bytes per line and colour count. area_sum gives their checksum.
area_bytes() {
  local word="od -An -tu4 --endian=big"
  local size lineBytes colours start row
  size=$($word -j0 -N4 "$1"); lineBytes=$($word -j48 -N4 "$1"); colours=$($word -j76 -N4 "$1")
  start=$((size + colours * 12))
  for ((row = $2; row < $3; row++)); do
    tail -c +$((start + row * lineBytes + $4 * 4 + 1)) "$1" | head -c $((($5 - $4) * 4))
  done
}
area_sum() { area_bytes "$@" | md5sum; }

program_ended() { ! kill -0 "$pid" 2>/dev/null; }
# A click on (x, y) that is checked and given again when it was lost (lost_click.sh): $1 the check
# (a command that succeeds once the click has done what it should; the window's picture now is
# still.xwd), $2 and $3 where, $4 what never happened, $5 the button (1 by default), $6 a key held
# through the click (e.g. shift). The pointer goes there first and the window settles (ten seconds
# at most), so that the picture before the click (before-click.xwd) already shows what the pointer
# alone changes (a hover look, the map's tooltip) and the program has seen the pointer there. A
# window that never settled before the click cannot tell a lost click from a live picture: the click
# is not given again.
# click_dx and click_dy move every click (a window larger than the picture of 1024 by 768 it centres).
click_dx=0 click_dy=0
shot_still() { shot still 2>/dev/null; }
still_as_before_click() { same_picture "$out/still.xwd" "$out/before-click.xwd"; }
window_changed() { ! still_as_before_click; }
click_until() {
  local check="$1" x=$(($2 + click_dx)) y=$(($3 + click_dy)) what="$4" button="${5:-1}" key="${6:-}"
  local tries=$click_tries
  xdotool mousemove --window "$window" "$x" "$y"
  end=$((SECONDS + 10))
  poke="" steady || tries=1
  shot before-click
  click_checked "$check" shot_still still_as_before_click "xdotool ${key:+keydown $key} click $button ${key:+keyup $key}" \
    "$VT_FRAME_STATISTICS" "$tries" $((SECONDS + deadline_seconds)) || { echo "$what"; exit 3; }
}

# A click on (x, y) that must change the window, which then settles; $3 says what never happened,
# $4 and $5 as $5 and $6 of click_until.
click_to() {
  click_until window_changed "$1" "$2" "$3" "${4:-1}" "${5:-}"
  settle
}

# Where the pointer rests for a picture that another is compared with: off the map, whose tooltip
# shows the hex under a resting pointer (hung from it, over the hexes up and right of it, after a
# delay a settled picture may or may not have waited for). $rest when a script set one (the map
# editor's panel), else the gap in the game's top bar between Chat and Pause.
off_map="${rest:-292 15}"
rest_off_map() { xdotool mousemove --window "$window" $off_map; settle; }

# The game menu's "Quit program" (the menu open), until the program ends: its exit status is then
# in $out/exit-status.
quit_from_menu() {
  click_until program_ended 170 250 "Quit program never ended the program"
  wait_for_exit "the program never ended"
}

# From the main menu into a new game of the sample scenario with the first nation: Single player,
# the scenario, the nation, Start.
begin_sample_game() {
  click_to 511 312 "Single player never opened the lobby"
  click_to 163 154 "the sample scenario never listed its nations"
  click_to 400 141 "picking a nation never showed Start"
  click_to 919 731 "Start never showed the game"
}

# A key that must change the window, which then settles: $1 the key, $2 the picture taken then,
# $3 what never happened.
key_to() {
  shot before-key
  xdotool key "$1"
  settle_after_change before-key "$3"
  shot "$2"
}

# Double-clicks the saved game "$1" whose lobby row lies at ($2, $3) until the session log (in
# the save folder) says it loaded: a slow build may take the two clicks for two single ones (they
# are too far apart when a frame falls between them).
load_saved_game() {
  local logs="$out/data/Vantrell Kelvane/Savegame"
  end=$((SECONDS + deadline_seconds))
  until grep -qs "Loaded \"$1\"" "$logs"/LOG-*.log; do
    [ $SECONDS -ge $end ] && { echo "the double click never loaded the saved game"; exit 3; }
    xdotool mousemove --window "$window" "$2" "$3" click --repeat 2 --delay 50 1
    for _ in $(seq 120); do grep -qs "Loaded \"$1\"" "$logs"/LOG-*.log && break; sleep 0.25; done
  done
}

# The speed bar's Fast level (80 ticks a second, a day in about 18 s) until the frame's date moved
# $1 times since picture $2, then the pause, which settles; picture ran.xwd. The levels above Fast
# run unthrottled, scores of days a second: on a busy machine even a moment there lets months go by
# before the pause is handled.
days_at_fast() {
  local date_shown
  date_shown=$(area_sum "$out/$2.xwd" 8 24 820 974)
  xdotool mousemove --window "$window" 623 15 click 1
  end=$((SECONDS + deadline_seconds))
  for _ in $(seq "$1"); do
    until shot running && [ "$(area_sum "$out/running.xwd" 8 24 820 974)" != "$date_shown" ]; do
      [ $SECONDS -ge $end ] && { echo "the date never moved"; exit 3; }
      sleep 0.25
    done
    date_shown=$(area_sum "$out/running.xwd" 8 24 820 974)
  done
  xdotool mousemove --window "$window" 332 15 click 1
  settle
  shot ran
}

# Ctrl+S in a game loaded from saved game $1 (the quick save writes it again under its name): waits
# until the file in the user's save folder is written anew, then settles.
quick_save_again() {
  local file="$out/data/Vantrell Kelvane/Savegame/$1.SAV" saved_at
  saved_at=$(stat -c %Y.%s "$file")
  sleep 1.1  # the file's modification time, in whole seconds, must be able to differ
  xdotool key ctrl+s
  end=$((SECONDS + deadline_seconds))
  until [ "$(stat -c %Y.%s "$file" 2>/dev/null)" != "$saved_at" ]; do
    [ $SECONDS -ge $end ] && { echo "the quick save never wrote the game again"; exit 3; }
    sleep 0.25
  done
  settle
}

# Waits until the program ends, then writes its exit status into $out/exit-status; $1 says what
# never happened when the deadline passes first.
wait_for_exit() {
  end=$((SECONDS + deadline_seconds))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -ge $end ] && { echo "$1"; exit 3; }
    sleep 0.25
  done
  wait "$pid"
  echo $? >"$out/exit-status"
  trap - EXIT
}

# The splash pictures end at a click: click away from every control until the window stays still.
xdotool mousemove --window "$window" ${rest:-5 5}
end=$((SECONDS + deadline_seconds))
poke="xdotool click 1" steady || { echo "the window never settled"; exit 3; }
