#!/usr/bin/env bash
# Runs on a virtual display of its own: a research picked and a unit bought with the real pointer,
# then the game saved and loaded from the game-file popup. A new game of the sample scenario
# begins; the Research tab shows the research under way (research.xwd); the Technologies page and
# the first technology listed (techs.xwd), then "Research it"; the
# Research page again (research-after.xwd); the Designs page, its Army branch (designs.xwd), the
# first design (Armoured Column) picked and "Build one" (bought.xwd). The game menu's "Saved games"
# opens the game-file popup, its name field is emptied, "Clicks" typed and Save writes it; the
# popup again, the saved game picked and Load loads it (loaded.xwd); then Quit program.
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
saves="$out/data/Vantrell Kelvane/Savegame"
# The session log tells when the saved game has loaded.
switches=-logon
. "$(dirname "$0")/start_window.sh"

# A click that need not change the window, which then settles.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  settle
}

begin_sample_game
tab_y=740
click_to 255 $tab_y "Research never showed its screen"; shot research
# The research department's page tabs under its title, 114 pixels wide: Research, Technologies,
# Designs; a page's top left corner is at (9, 116).
click_to 179 94 "Technologies never showed its page"
click_to 109 160 "the first technology was never picked"; shot techs
click_at 180 672
click_to 65 94 "Research never showed its page again"; shot research-after
click_to 293 94 "Designs never showed its page"
click_to 65 129 "the Army branch never lit"; shot designs
click_to 109 180 "the first design was never picked"
click_at 180 332; shot bought

# The game-file popup (420 by 392, centred): its name field, Save, the saved games and Load.
click_to 50 15 "Menu never opened the game menu"
click_to 170 294 "Saved games never opened the game-file popup"
xdotool mousemove --window "$window" 511 285 click 1
xdotool key --delay 30 --repeat 20 BackSpace
xdotool type --delay 50 Clicks
settle
click_to 377 543 "Save never closed the game-file popup"
[ -f "$saves/Clicks.SAV" ] || { echo "Save wrote no Clicks.SAV"; exit 3; }
click_to 50 15 "Menu never opened the game menu again"
click_to 170 294 "Saved games never opened the game-file popup again"
click_to 511 322 "the saved game was never picked"
click_to 645 543 "Load never closed the game-file popup"
end=$((SECONDS + deadline_seconds))
until grep -qs 'Loaded "Clicks"' "$saves"/LOG-*.log; do
  [ $SECONDS -ge $end ] && { echo "Load never loaded Clicks"; exit 3; }
  sleep 0.25
done
settle
shot loaded

click_to 50 15 "Menu never opened the game menu"
quit_from_menu
