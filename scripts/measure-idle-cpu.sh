#!/usr/bin/env bash
# How much of a processor the program takes at rest: the main menu, a paused game and a game at
# the slowest speed, each measured from the process's own CPU time (/proc/PID/stat) over 10 s in a
# window under a virtual display, everything (the display server too) on one core (taskset -c 0, or
# the core MEASURE_CORE names).
# Give several programs (e.g. a build of main and one of a branch) to see them side by side.
# Usage: scripts/measure-idle-cpu.sh PROGRAM [PROGRAM...]   Needs xvfb-run, xdotool and xwd.
# Not a test: the figures depend on the machine and its load.
set -u
here=$(cd "$(dirname "$0")" && pwd)
seconds=${MEASURE_SECONDS:-10}

if [ "${1:-}" = "--inside" ]; then
  # Runs inside xvfb-run: $2 the program, $3 the output folder, $4 the scene.
  program="$2"; out="$3"; scene="$4"
  switches=-logon
  . "$here/../tests/xinput/start_window.sh"
  . "$here/measure_common.sh"
  case "$scene" in
    menu) ;;
    paused) enter_sample_game ;;
    slowest) enter_sample_game; xdotool mousemove --window "$window" 800 15 click 1; sleep 1 ;;
  esac
  # The pointer rests where it shows no tip.
  xdotool mousemove --window "$window" 512 500; sleep 1
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  echo "$(( (after - before) * 100 * 100 / $(getconf CLK_TCK) / seconds ))" >"$out/percent-hundredths"
  exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [PROGRAM...]"; exit 2; }
printf '%-48s %10s %10s %10s\n' "program (one core, ${seconds} s)" "menu" "paused" "slowest"
for program in "$@"; do
  program=$(realpath "$program")
  line=$(printf '%-48s' "$program")
  for scene in menu paused slowest; do
    out=$(mktemp -d)
    taskset -c "${MEASURE_CORE:-0}" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program" "$out" "$scene" >"$out/run.log" 2>&1
    if [ -s "$out/percent-hundredths" ]; then
      v=$(cat "$out/percent-hundredths")
      line+=$(printf ' %7d.%02d%%' $((v / 100)) $((v % 100)))
    else
      line+=$(printf ' %10s' "failed")
      echo "($scene failed, see $out/run.log)" >&2
      continue
    fi
    rm -rf "$out"
  done
  echo "$line"
done
