#!/usr/bin/env bash
# Runs the program with no display and no sound device: it must start, run its loop, close down
# in order on SIGTERM with exit code 0 and save its settings; an unwritable user folder must not
# stop it.
set -u
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_until_term() {  # $1: log file; the environment is set by the caller
  "$program" -window >"$1" 2>&1 &
  local pid=$!
  sleep 1.5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program stopped by itself:"; cat "$1"; return 1
  fi
  kill -TERM "$pid"
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after SIGTERM"; kill -KILL "$pid"; return 1
  fi
  wait "$pid"
  local code=$?
  if [ $code -ne 0 ]; then echo "exit code $code:"; cat "$1"; return 1; fi
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" VT_MACHINE_CONFIG_DIR="$work/machine"
run_until_term "$work/first.log" || exit 1
if ! find "$work/config" -type f | grep -q .; then
  echo "no settings were saved under $work/config"; cat "$work/first.log"; exit 1
fi
[ -d "$work/data/Vantrell Kelvane/Savegame" ] || { echo "no save folder was made"; exit 1; }
grep -q "^&&OPTIONS" "$work/data/Vantrell Kelvane/Options.INI" || { echo "the options file was not saved"; exit 1; }

export XDG_DATA_HOME="/proc/vantrell-unwritable"
run_until_term "$work/second.log" || exit 1
grep -q "VT: could not create the game folder" "$work/second.log" || {
  echo "the unwritable game folder was not traced:"; cat "$work/second.log"; exit 1; }
