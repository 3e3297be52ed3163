# The road into a network game of the sample world, for the scripts that play one with several
# processes of the program over loopback, each in a window on a virtual display of its own (Xvfb)
# with "-logon", driven by real pointer events (xdotool). Sourced; the caller sets `program`,
# `content` and `players` first. Every wait is bounded by `deadline` (MULTIPLAYER_TEST_SECONDS, 170 s
# by default); with MULTIPLAYER_TEST_SHOTS naming a folder, a failure leaves a picture of each window
# there. Exit 77: a tool is missing.
source "$(dirname "${BASH_SOURCE[0]}")/need_tools.sh"
need_tools Xvfb xdotool
# The reader of window pictures, for the scripts that look at what a window shows (needs xwd, python3).
pictures="$(dirname "${BASH_SOURCE[0]}")/window_picture.py"
work=$(mktemp -d)
declare -a xservers=() programs=() displays=() windows=()

source "$(dirname "${BASH_SOURCE[0]}")/sanitizer_reports.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lost_click.sh"
# Ends every program and display; a sanitizer's report in any program's output fails the test.
stop_all() {
  local status=$?
  for pid in "${programs[@]}"; do kill -CONT "$pid" 2>/dev/null; kill -TERM "$pid" 2>/dev/null; done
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

deadline=$((SECONDS + ${MULTIPLAYER_TEST_SECONDS:-170}))

# A picture of player $1's window in the folder MULTIPLAYER_TEST_SHOTS names, called $2.
shoot() {
  [ -n "${MULTIPLAYER_TEST_SHOTS:-}" ] && [ -n "${windows[$1]:-}" ] && command -v xwd >/dev/null 2>&1 || return 0
  mkdir -p "$MULTIPLAYER_TEST_SHOTS"
  DISPLAY="${displays[$1]}" xwd -id "${windows[$1]}" -silent >"$MULTIPLAYER_TEST_SHOTS/$2.xwd"
}

fail() {
  echo "FAILED: $*"
  for i in "${!windows[@]}"; do shoot "$i" "player$i"; done
  for i in $(seq 0 $((players - 1))); do
    echo "---- player $i: program output"; tail -n 40 "$work/p$i/program.log"
    for log in "$work/p$i/data/Vantrell Kelvane/Savegame/"LOG-*.log; do
      [ -f "$log" ] && { echo "---- player $i: $(basename "$log")"; tail -n 20 "$log"; }
    done
    # What the player's newest save holds, for the scripts that read saves: which of the orders
    # a script waits for arrived, and which not.
    if [ -n "${tests:-}" ] && [ -n "$(newest_save "$i")" ]; then
      echo "---- player $i: $(basename "$(newest_save "$i")")"; report "$i"
    fi
  done
  exit 1
}

# The programs that must still run (all, unless a script stops some on purpose).
living=()
# Fails when one of them stopped while $1 was waited for.
still_living() {
  local i
  for i in "${living[@]}"; do kill -0 "${programs[$i]}" 2>/dev/null || fail "player $i stopped (waiting for $1)"; done
}
# Waits until the command succeeds, polling every half second; $1 says what is waited for.
wait_for() {
  local what="$1"; shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
    still_living "$what"
    sleep 0.5
  done
}

# A free port: the one the system gives a socket bound to port 0.
free_port() {
  python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null ||
    echo $((20000 + RANDOM % 20000))
}
port=$(free_port)

# The user's settings of player $1 before it starts: the lines after the header, one a line.
settings_of() {
  local file="$work/p$1/config/Vantrell Kelvane/Software/Quenmoor/Vantrell Kelvane.settings"
  mkdir -p "$(dirname "$file")"
  { echo "VTSETTINGS 1"; shift; printf '%s\n' "$@"; } >"$file"
}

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
    # The program's frame statistics tell whether its main loop runs (click_to_change).
    export VT_FRAME_STATISTICS="$dir/frame-statistics.txt"
    export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" VT_MACHINE_CONFIG_DIR="$dir/machine"
    unset SDL_VIDEODRIVER
    exec "$program" -window -logon -port "$port" "$@"
  ) >"$dir/program.log" 2>&1 &
  programs[$i]=$!
  living+=("$i")
}

# Player $1 no longer has to run (it was stopped or killed on purpose).
let_go() {
  local kept=() i
  for i in "${living[@]}"; do [ "$i" != "$1" ] && kept+=("$i"); done
  living=("${kept[@]}")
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
count_in_log() { local log; log=$(session_log "$1"); if [ -n "$log" ]; then grep -c -- "$2" "$log"; else echo 0; fi; }
log_has() { [ "$(count_in_log "$1" "$2")" -gt 0 ]; }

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

# The host ("-host") and players - 1 clients ("-client 127.0.0.1") start, with the settings lines
# given, and wait in the lobby until each client holds a seat.
gather() {
  settings_of 0 "$@"
  start_player 0 -host "Loopback" -player Host
  wait_for "the host's window" find_window 0
  for i in $(seq 1 $((players - 1))); do
    settings_of "$i" "$@"
    start_player "$i" -client 127.0.0.1 -player "P$i"
  done
  for i in $(seq 1 $((players - 1))); do
    wait_for "player $i's window" find_window "$i"
    wait_for "player $i to take a seat" grep -q "player \"P$i\" takes seat" "$work/p0/program.log"
  done
}

# The host picks "Marrowsea" and gives the nations; every player presses Ready until the game
# begins, the host Start once all are ready.
enter_game() {
  click 0 $(scenario_row)
  give_nations
  wait_for "every player to be in the game" ready_or_start
}
# The host gives nation k to the k-th player of its list (seats in order).
give_nations() {
  for k in $(seq 1 "$players"); do
    click 0 $(player_row "$k")
    click 0 $(nation_row "$k")
    click 0 $give_nation
  done
}
ready_or_start() {
  local all=0
  for i in $(seq 0 $((players - 1))); do
    if has_session_log "$i"; then all=$((all + 1)); continue; fi
    click "$i" $ready
    [ "$i" -eq 0 ] && click 0 $start
  done
  [ $all -eq "$players" ]
}

# The host raises the speed a level at each of its first forty calls, up to the top. A raise counts
# from the speed the peers have confirmed, so presses quicker than a raise's way to its due tick do
# not add up: twelve presses left a busy machine's game at "Fast", too slow for the days a test
# waits for.
raises=0
raise_speed() {
  if [ $raises -lt 40 ]; then click 0 $faster; raises=$((raises + 1)); fi
}

# Fails on a "Sync Error" in the session log of any player still running.
no_sync_error() {
  for i in "${living[@]}"; do
    grep -q "Sync Error" "$(session_log "$i")" && fail "player $i logged a sync error"
  done
  return 0
}

# Every player's game saves itself each day ("MPAUTOSAVE-N", N alike on every machine); call before
# gather. `report` runs the test program's reader of saves (the test "SavedGameReport", $tests) on
# player $1's newest automatic save: the session's rules and each player's region, one line each.
save_daily() {
  for i in $(seq 0 $((players - 1))); do
    mkdir -p "$work/p$i/data/Vantrell Kelvane"
    printf 'autosaveturns:\t1, \n' >"$work/p$i/data/Vantrell Kelvane/Options.INI"
  done
}
newest_save() {
  local saves="$work/p$1/data/Vantrell Kelvane/Savegame"
  ls -t "$saves"/MPAUTOSAVE-*.SAV "$saves"/*/MPAUTOSAVE-*.SAV 2>/dev/null | head -1
}
report() {
  local save; save=$(newest_save "$1")
  [ -n "$save" ] && VT_REPORT_SAVE="$save" "$tests" --gtest_filter=SavedGameReport.* 2>/dev/null |
    grep -E '^(rules|region) '
}
# Whether player $1's newest save reports a line matching the extended regular expression $2.
save_shows() { report "$1" | grep -qE -- "$2"; }

# Player $1's window as the picture $work/$2.xwd.
picture_of() { DISPLAY="${displays[$1]}" xwd -id "${windows[$1]}" -silent >"$work/$2.xwd"; }
# A click of player $1 at ($2, $3) that must change its window (a tab, a page, a popup opening),
# given again when it was lost (lost_click.sh): on a loaded machine the program can miss a click.
# The picture from before the click is taken at once: a window still changing then is taken for an
# answer, and the click is not given again.
click_to_change() {
  picture_of "$1" before
  click_checked "different_pictures $work/now.xwd $work/before.xwd" "look_after_click $1" \
    "same_picture $work/now.xwd $work/before.xwd" "click $1 $2 $3" "$work/p$1/frame-statistics.txt" \
    "$click_tries" "$deadline" || fail "timed out waiting for player $1's window to answer a click at $2,$3"
}
# Player $1's window now (now.xwd), every program still running.
look_after_click() { still_living "player $1's window to answer a click"; picture_of "$1" now; }

# The in-game frame: the department tabs along the bottom, and the pages of the two departments
# the network scripts use (window coordinates).
trade_tab="423 740"
state_tab="591 740"
loans_page="245 94"
figures_page="264 94"
diplomacy_button="91 671"  # under the State department's nations
pause="333 16"
faster_speed="686 16"
fastest_speed="751 16"
# Whether player $1's session log has checked $2 days.
days_checked_by() { [ "$(count_in_log "$1" "Sync check of day")" -ge "$2" ]; }
# Fails unless every player's session log shows a day's sync check that compared the others' tables.
compared_in_step() {
  for i in "${living[@]}"; do
    log_has "$i" "tables compared" || fail "player $i compared no other player's tables"
  done
  no_sync_error
}
