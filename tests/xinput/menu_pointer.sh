#!/usr/bin/env bash
# Runs inside xvfb-run: starts the program in a window, then moves the real pointer onto a button
# of the main menu, presses and releases it, and takes a picture of the window (XWD) at each step:
# idle.xwd (pointer away), hover.xwd (pointer on the button), pressed.xwd (button held down).
# Arguments: the program, the output folder, the button's x and y in the window.
set -u
program="$1"; out="$2"; x="$3"; y="$4"
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" VT_MACHINE_CONFIG_DIR="$out/machine"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
"$program" -window >"$out/program.log" 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

window=""
for _ in $(seq 1 150); do
  window=$(xdotool search --classname VTClass 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the program stopped"; cat "$out/program.log"; exit 3; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; exit 3; }

shot() { xwd -id "$window" -silent >"$out/$1.xwd"; }
settle() { sleep 0.8; }
# The splash pictures fade in turn, then the main menu stays: wait until the window has shown the
# same picture for two seconds (four pictures half a second apart), after at least five seconds.
xdotool mousemove --window "$window" 5 5
sleep 5
same=0
shot last
for _ in $(seq 1 120); do
  sleep 0.5
  shot now
  if cmp -s "$out/now.xwd" "$out/last.xwd"; then same=$((same + 1)); else same=0; fi
  mv "$out/now.xwd" "$out/last.xwd"
  [ $same -ge 4 ] && break
done
[ $same -ge 4 ] || { echo "the window never settled"; exit 3; }
xdotool mousemove --window "$window" 5 5; settle; shot idle
xdotool mousemove --window "$window" "$x" "$y"; settle; shot hover
xdotool mousedown 1; settle; shot pressed
xdotool mouseup 1; settle
