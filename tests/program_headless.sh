#!/usr/bin/env bash
# Runs the program with no display and no sound device: it must start, run its loop, close down
# in order on SIGTERM with exit code 0 and save its settings; an unwritable user folder must not
# stop it.
set -u
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

catches_sigterm() {  # $1: pid; SIGTERM (15) is bit 14 of the caught-signal mask
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}

run_until_term() {  # $1: log file, then extra switches; the environment is set by the caller
  local log="$1"; shift
  "$program" -window "$@" >"$log" 2>&1 &
  local pid=$!
  # A slow start (a sanitizer build on a busy machine) must not meet SIGTERM before the program
  # catches it: wait until it does, then let it run its loop for a while.
  local ready=0
  while [ $ready -lt 600 ] && kill -0 "$pid" 2>/dev/null && ! catches_sigterm "$pid"; do
    sleep 0.1; ready=$((ready + 1))
  done
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program stopped by itself:"; cat "$log"; return 1
  fi
  kill -TERM "$pid"
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after SIGTERM"; kill -KILL "$pid"; return 1
  fi
  wait "$pid"
  local code=$?
  if [ $code -ne 0 ]; then echo "exit code $code:"; cat "$log"; return 1; fi
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" VT_MACHINE_CONFIG_DIR="$work/machine"
run_until_term "$work/first.log" || exit 1
if ! find "$work/config" -type f | grep -q .; then
  echo "no settings were saved under $work/config"; cat "$work/first.log"; exit 1
fi
[ -d "$work/data/Vantrell Kelvane/Savegame" ] || { echo "no save folder was made"; exit 1; }
grep -q "^&&OPTIONS" "$work/data/Vantrell Kelvane/Options.INI" || { echo "the options file was not saved"; exit 1; }
# Every picture the program opens at start-up is in the content and loads.
all_pictures_load() {  # $1: log file
  if grep "VT: image .* refused:" "$1"; then echo "pictures of the content were refused"; return 1; fi
}
all_pictures_load "$work/first.log" || exit 1

export XDG_DATA_HOME="/proc/vantrell-unwritable"
run_until_term "$work/second.log" || exit 1
grep -q "VT: could not create the game folder" "$work/second.log" || {
  echo "the unwritable game folder was not traced:"; cat "$work/second.log"; exit 1; }

# The translation check writes its log in the save folder; the map editor starts too.
export XDG_DATA_HOME="$work/data"
run_until_term "$work/tcheck.log" -tcheck || exit 1
grep -q "VTLOG: Translation check" "$work/data/Vantrell Kelvane/Savegame/LOG-TRANS-CHECK.log" || {
  echo "no translation-check log:"; cat "$work/tcheck.log"; exit 1; }
run_until_term "$work/mapedit.log" -mapedit || exit 1
all_pictures_load "$work/mapedit.log" || exit 1

# A content folder whose data files are damaged or missing still starts and stops in order.
mkdir -p "$work/bare/INI"
cp "$program" "$work/bare/vantrell"
printf '&&OBSTYLES 1\r\n\xff\xfe,,,"unterminated' >"$work/bare/INI/Styles.CSV"
head -c 300 /dev/urandom >"$work/bare/INI/Hotkeys.CSV"
program="$work/bare/vantrell"
run_until_term "$work/bare.log" || exit 1

# Every other kind of content file damaged: texts, fonts, pictures, sheets and screens.
content=$(dirname "$0")/../content
damaged="$work/damaged"
mkdir -p "$damaged"
cp -r "$content/." "$damaged/"
cp "$program" "$damaged/vantrell"
printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\xff\xff\xff\xff' >"$damaged/GRAPHICS/SPLASH.PNG"
head -c 400 /dev/urandom >"$damaged/GRAPHICS/CURSORS.PNG"
head -c 400 /dev/urandom >"$damaged/GRAPHICS/VTBITS0.PNG"
head -c 100 "$content/HAPS/FRAME.HAPX" >"$damaged/HAPS/FRAME.HAPX"
head -c 400 /dev/urandom >"$damaged/Localize/LOCALEN/FONTS/FONTINFO.FONT"
printf '&&TIPOFDAY\r\n1,"unterminated' >"$damaged/Localize/LOCALEN/Tipofday.CSV"
head -c 300 /dev/urandom >"$damaged/Localize/LOCALEN/Variables.INI"
program="$damaged/vantrell"
run_until_term "$work/damaged.log" || exit 1
grep -q 'GRAPHICS\\VTBITS0.PNG refused: not a PNG' "$work/damaged.log" || {
  echo "the damaged sheet was not traced as damaged:"; cat "$work/damaged.log"; exit 1; }
