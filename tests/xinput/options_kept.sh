#!/usr/bin/env bash
# Runs on a virtual display of its own on a 1024 by 768 screen: the options changed through their screen are kept
# when the program starts again. The first start has no settings: full screen. The main menu's
# Options opens them (options-first.xwd); the player picks the size 1280x1024, a window instead of
# full screen, the music at a quarter, the hex grid on and the city names off (options-changed.xwd),
# closes the options and quits with Esc. The second start opens as the settings now say, in a
# window (a size larger than the screen is cut to it, so the interface sits where it did); F10
# opens the options again (options-second.xwd). Each start's window state goes to
# state-first.txt, state-second.txt. Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
window_switch=""  # as the settings say
. "$(dirname "$0")/start_window.sh"
xprop -id "$window" WM_NORMAL_HINTS >"$out/state-first.txt"

# The options popup: 520 by 528, centred on the 1024 by 768 interface.
left=252; top=120
at() { echo $((left + $1)) $((top + $2)); }
# True when the window now differs from picture $1.
differs_from() { shot now; ! cmp -s "$out/now.xwd" "$out/$1.xwd"; }
rest_on_title() { xdotool mousemove --window "$window" $(at 120 20); settle; }

click_to 512 496 "the main menu's Options opened nothing"
rest_on_title
shot options-first
click_to $(at 197 123) "the size 1280x1024 was never chosen"
click_to $(at 24 184) "the window's check box never changed"
# The music's bar: its thumb follows the pointer from a third of the bar's height in.
click_to $(at 233 289) "the music's bar never moved"
click_to $(at 24 406) "the hex grid's check box never changed"
click_to $(at 24 430) "the city names' check box never changed"
rest_on_title
shot options-changed
click_to $(at 260 496) "Done never closed the options"
xdotool key Escape
wait_for_exit "Esc never quit the first start"
mv "$out/exit-status" "$out/exit-status-first"

. "$(dirname "$0")/start_window.sh"
xprop -id "$window" WM_NORMAL_HINTS >"$out/state-second.txt"
xdotool getwindowgeometry "$window" >"$out/geometry-second.txt"
# The pointer rests first, so that only the options popup changes the picture after F10; a key that
# a slow start took before its menu was ready is pressed again.
xdotool mousemove --window "$window" $(at 120 20)
settle
shot menu-second
end=$((SECONDS + deadline_seconds))
until differs_from menu-second; do
  [ $SECONDS -ge $end ] && { echo "F10 opened no options in the main menu"; exit 3; }
  xdotool key F10
  for _ in $(seq 120); do differs_from menu-second && break; sleep 0.25; done
done
settle
shot options-second
xdotool key Escape
settle
xdotool key Escape
wait_for_exit "Esc never quit the second start"
