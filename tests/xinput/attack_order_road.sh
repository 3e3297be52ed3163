#!/usr/bin/env bash
# Runs on a virtual display of its own: a player orders an attack with the real pointer. The saved
# game "Aattack" (made by the test: Brenmark at war with Sidrana, the view between Brenmark's city of
# Amberlee and Sidrana's border city of Cairne) is picked in the single-player lobby and loaded by a
# double click (loaded.xwd); a left click on Amberlee's stack opens the unit popup (popup.xwd), whose
# first unit row picks that unit (picked.xwd); Orders, above the minimap, opens the orders (orders.xwd),
# where Attack becomes the order of the next right click, and Close; a right click on Cairne, which
# holds more than one enemy, opens the target popup at the pointer (target.xwd); its first enemy row
# gives the attack aimed at that unit, and the popup closes (ordered.xwd); Ctrl+S (the quick save
# writes the game again under its name), kept as Aordered.SAV; the clock runs days at Fast (ran.xwd);
# Ctrl+S again and the game menu's "Quit program".
# Arguments: the program, the output folder, the stack's x and y, the enemy city's x and y, the days.
set -u
program="$1"; out="$2"; stackX="$3"; stackY="$4"; enemyX="$5"; enemyY="$6"; days="$7"
switches=-logon
. "$(dirname "$0")/start_window.sh"

click_to 511 312 "Single player never opened the lobby"
click_to 163 490 "the saved game's row was never picked"
load_saved_game Aattack 163 490
xdotool mousemove --window "$window" "$stackX" "$stackY"
settle
shot loaded

click_to "$stackX" "$stackY" "the left click never offered the units"
shot popup
# The popup's rows, 20 pixels each from 8 below its top (4 above the pointer): "All units", then
# one per unit.
click_to $((stackX + 60)) $((stackY + 34)) "the first unit's row picked nothing"
shot picked

# Orders, above the minimap; the popup centred (302, 146 to 722, 622): Attack the second entry of
# the next order's first row, Close at the bottom right.
click_to 856 533 "Orders never opened the orders"
shot orders
click_to 462 517 "Attack was never chosen"
shot attack
click_to 659 587 "Close never closed the orders"

xdotool mousemove --window "$window" "$enemyX" "$enemyY"
settle
shot before-order
xdotool click 3
settle_after_change before-order "the right click on the enemy city opened nothing"
shot target
# The target popup at the pointer (4 to its right and above): its title, then the rows of its list,
# 20 pixels each from 34 below its top: the order's own row (the hex), then the enemy units.
click_to $((enemyX + 60)) $((enemyY + 64)) "the enemy's row gave no order"
xdotool mousemove --window "$window" 332 40
settle
shot ordered
# The game as the order left it (the clock still paused), kept beside the pictures.
quick_save_again Aattack
cp "$out/data/Vantrell Kelvane/Savegame/Aattack.SAV" "$out/Aordered.SAV"

days_at_fast "$days" ordered
quick_save_again Aattack
click_to 50 15 "Menu never opened the game menu"
xdotool mousemove --window "$window" 170 250 click 1
wait_for_exit "Quit program never ended the program"
