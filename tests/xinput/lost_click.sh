# A click that is checked and given again when it was lost, shared by the click helpers of the
# scripts of this folder (click_until in start_window.sh, click_to_change in multiplayer_road.sh).
# Sourced.
#
# On a loaded machine a click can be lost, or taken by what lay under the pointer a frame before.
# A click is taken as lost when the window still shows its picture from before the click although
# the program's main loop has run for click_patience seconds since (so it has handled the click: a
# click that sets off long work keeps the loop from running, and is waited for); it is then given
# again, at most click_tries times in all.
click_tries=3 click_patience=3

# The lines of the program's frame statistics file $1 (VT_FRAME_STATISTICS: a line about every
# second of its main loop), and those since line $2 that counted frames: each is a second through
# which the main loop ran, which it does only once it has handled every input that had come.
frame_lines() { wc -l 2>/dev/null <"$1" || echo 0; }
running_seconds_since() { tail -n +$(($2 + 1)) "$1" 2>/dev/null | awk '$2 > 0' | wc -l; }

# Whether the pictures in files $1 and $2 are the same, or differ: for the checks below.
same_picture() { cmp -s "$1" "$2"; }
different_pictures() { ! same_picture "$1" "$2"; }

# Gives a click and waits until it has done what it should:
#   $1 the check, a command that succeeds once the click has done it;
#   $2 a command run before each check (the picture of the window now, for the check and $3);
#   $3 a command that succeeds while the window still shows its picture from before the click;
#   $4 the command that gives the click;
#   $5 the program's frame statistics file;
#   $6 the times the click may be given in all (1: never again, for a window that never stood
#      still before the click, whose live picture cannot tell a lost click);
#   $7 the end, in SECONDS.
# False when the end passes before the check holds. The commands are split into words.
click_checked() {
  local check="$1" look="$2" unchanged="$3" click="$4" frames="$5" tries_left=$(($6 - 1)) end_at="$7"
  local since answered=""
  since=$(frame_lines "$frames")
  $click
  while $look; ! $check; do
    [ $SECONDS -ge "$end_at" ] && return 1
    $unchanged || answered=1
    # One line more than the patience: the first may have counted frames from before the click.
    if [ -z "$answered" ] && [ $tries_left -gt 0 ] &&
      [ "$(running_seconds_since "$frames" "$since")" -gt $click_patience ]; then
      echo "nothing answered \"$click\" in ${click_patience}s of the program's frames: clicking again"
      since=$(frame_lines "$frames")
      $click
      tries_left=$((tries_left - 1))
    fi
    sleep 0.25
  done
}
