# Sourced by the scripts of this folder inside xvfb-run: starts the program in a window and waits
# until the main menu stays still. Needs $program and $out; sets $window and the helpers shot
# (a picture of the window into $out/NAME.xwd) and settle (time for a few frames).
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
# The splash pictures end at a click: click away from every control until the window has shown the
# same picture for a second (four pictures a quarter of a second apart).
xdotool mousemove --window "$window" 5 5
same=0
shot last
for _ in $(seq 1 120); do
  xdotool click 1
  sleep 0.25
  shot now
  if cmp -s "$out/now.xwd" "$out/last.xwd"; then same=$((same + 1)); else same=0; fi
  mv "$out/now.xwd" "$out/last.xwd"
  [ $same -ge 4 ] && break
done
[ $same -ge 4 ] || { echo "the window never settled"; exit 3; }
