#!/usr/bin/env bash
# Runs on a virtual display of its own: the program starts to its main menu (menu.xwd); the menu's
# "Map editor", below Options, opens the map editor on its map with its side panel (editor.xwd).
# Arguments: the program, the output folder.
set -u
program="$1"; out="$2"
. "$(dirname "$0")/start_window.sh"

shot menu
click_to 512 542 "Map editor never opened the map editor"
# The pointer rests on the panel's heading: near the window's edge it would scroll the map.
xdotool mousemove --window "$window" 920 50
settle
shot editor
# The program is ended by the script's exit.
